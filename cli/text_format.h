// What the start of the input says about the whole text: its encoding, its
// byte order mark, and the line ends the result takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/encoding.h"
#include "cli/options.h"

namespace kamiori::cli {

struct TextFormat {
  Encoding encoding;
  size_t markBytes;  // the byte order mark at the start, written first and never counted
  bool crlf;         // the result's line breaks are CR LF
};

// From the options and the first block of the input, bytes[0, n). A byte
// order mark names the encoding when the options do not; one that contradicts
// them is an InputFailure. Line ends follow the first line break in the block.
TextFormat ReadTextFormat(const Options& options, const uint8_t* bytes, size_t n,
                          const std::string& inputName);

}  // namespace kamiori::cli
