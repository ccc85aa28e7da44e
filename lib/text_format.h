// What the start of the input says about the whole text: its encoding, its
// byte order mark, and the line ends the result takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/encoding.h"
#include "lib/options.h"

namespace kamiori {

struct TextFormat {
  Encoding encoding;
  size_t markBytes;  // the byte order mark at the start, written first and never counted
  bool crlf;         // the result's line breaks are CR LF
};

// From the options and the start of the input, bytes[0, n): its first
// kBlockBytes, or all of it when shorter. A byte order mark names the
// encoding when the options do not; one that contradicts them is a fault of
// the input's first byte, and `problem` says what it is. Line ends follow
// the first line break in the start.
TextFormat ReadTextFormat(const Options& options, const uint8_t* bytes, size_t n, std::string& problem);

// Whether bytes[0, n), the first n bytes of a text, already say what all of
// its start would: how much of a text a stream must hold before it can
// begin. `searched`, 0 at first, is kept between calls on the same start as
// it grows: the bytes found to hold no line break, which are not searched
// again.
bool SaysTextFormat(const Options& options, const uint8_t* bytes, size_t n, size_t& searched);

}  // namespace kamiori
