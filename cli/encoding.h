// The encodings of the command line's input and output.
#pragma once

#include <optional>
#include <string_view>

namespace kamiori::cli {

enum class Encoding {
  kUtf8,
  kCp932,
  kUtf16le,
  // The engine's own UTF-16LE units, nothing checked or translated.
  kRaw,
};

// "utf-8", "cp932" or "utf-16le"; nothing for any other name.
std::optional<Encoding> EncodingFromName(std::string_view name);

const char* EncodingName(Encoding encoding);

}  // namespace kamiori::cli
