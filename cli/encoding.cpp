/*
 * Turns option names into encodings and encodings into display names; the match is exact and
 * case-sensitive, and kRaw has no name that selects it.
 */
#include "cli/encoding.h"

namespace kamiori::cli {

std::optional<Encoding> EncodingFromName(std::string_view name) {
  if (name == "utf-8") return Encoding::kUtf8;
  if (name == "cp932") return Encoding::kCp932;
  if (name == "utf-16le") return Encoding::kUtf16le;
  return std::nullopt;
}

const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8: return "UTF-8";
    case Encoding::kCp932: return "CP932";
    case Encoding::kUtf16le: return "UTF-16LE";
    case Encoding::kRaw: return "raw UTF-16LE";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

}  // namespace kamiori::cli
