/*
 * Translates between encodings, their names and their byte order marks. Several spellings lead to
 * one encoding, but each encoding has a single name going out. Raw has a name for output only: no
 * name, mark or byte encoding leads to or from it.
 */
#include "lib/encoding.h"

#include <cstring>
#include <string>

namespace kamiori {
namespace {

struct NamedEncoding {
  const char* name;
  Encoding encoding;
};

// Compared with a lowered name, so entries must be in lower case to be found.
constexpr NamedEncoding kNames[] = {
    {"utf-8", Encoding::kUtf8},         {"utf8", Encoding::kUtf8},
    {"cp932", Encoding::kCp932},        {"ms932", Encoding::kCp932},
    {"windows-31j", Encoding::kCp932},  {"sjis", Encoding::kCp932},
    {"shift_jis", Encoding::kCp932},    {"shift-jis", Encoding::kCp932},
    {"utf-16le", Encoding::kUtf16le},   {"utf16le", Encoding::kUtf16le},
};

constexpr std::string_view kUtf8Mark("\xEF\xBB\xBF", 3);
constexpr std::string_view kUtf16leMark("\xFF\xFE", 2);

}  // namespace

std::optional<ByteEncoding> BytesOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8: return ByteEncoding::kUtf8;
    case Encoding::kCp932: return ByteEncoding::kCp932;
    case Encoding::kUtf16le: return ByteEncoding::kUtf16le;
    case Encoding::kRaw: break;
  }
  return std::nullopt;
}

std::optional<Encoding> EncodingFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    // Lowers ASCII letters only, whatever the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const NamedEncoding& named : kNames) {
    if (lower == named.name) return named.encoding;
  }
  return std::nullopt;
}

const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8: return "utf-8";
    case Encoding::kCp932: return "cp932";
    case Encoding::kUtf16le: return "utf-16le";
    case Encoding::kRaw: return "raw";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::string_view ByteOrderMark(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8: return kUtf8Mark;
    case Encoding::kUtf16le: return kUtf16leMark;
    case Encoding::kCp932:
    case Encoding::kRaw: break;
  }
  return {};
}

std::optional<Encoding> EncodingOfByteOrderMark(const uint8_t* bytes, size_t n) {
  for (Encoding encoding : {Encoding::kUtf8, Encoding::kUtf16le}) {
    const std::string_view mark = ByteOrderMark(encoding);
    // The length is tested first so that memcmp stays within the input: two bytes EF BB are too
    // short for the UTF-8 mark and match nothing.
    if (n >= mark.size() && std::memcmp(bytes, mark.data(), mark.size()) == 0) return encoding;
  }
  return std::nullopt;
}

}  // namespace kamiori
