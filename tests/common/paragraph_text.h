// Texts for the line prefix and paragraph join tests and the join's fuzzer:
// a text of units in each encoding of bytes, the bytes' characters back,
// and the join fed in pieces.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "kamiori/byte_reshaper.h"
#include "kamiori/cp932.h"
#include "engine/forms/cp932_text.h"
#include "kamiori/paragraph_join.h"
#include "engine/forms/utf16le_text.h"
#include "engine/forms/utf8_text.h"
#include "utf.h"

namespace kamiori::test {

inline const char* EncodingLabel(ByteEncoding encoding) {
  switch (encoding) {
    case ByteEncoding::kUtf8: return "UTF-8";
    case ByteEncoding::kCp932: return "CP932";
    case ByteEncoding::kUtf16le: return "UTF-16LE";
  }
  return "?";
}

// The units in an encoding of bytes, each unit as it stands (an LF alone
// too); false where they have no exact form there (code page 932) or hold
// a lone surrogate.
inline bool EncodeText(ByteEncoding encoding, const std::u16string& units, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    const bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
    if (high && (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)) return false;
    if (low && (i == 0 || units[i - 1] < 0xD800 || units[i - 1] > 0xDBFF)) return false;
    if (encoding == ByteEncoding::kCp932) {
      if (high || low || !cp932::IsExact(u)) return false;
      const uint16_t form = cp932::Encode(u);
      if (form > 0xFF) bytes += static_cast<char>(form >> 8);
      bytes += static_cast<char>(form & 0xFF);
    } else if (encoding == ByteEncoding::kUtf16le) {
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    }
  }
  if (encoding == ByteEncoding::kUtf8) bytes = ToUtf8(units);
  return true;
}

// The characters of valid bytes, a line break (LF or CR LF) as one LF.
inline std::u32string CharactersOf(ByteEncoding encoding, const std::string& bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint8_t* const end = p + bytes.size();
  const Cp932Text cp932(false);
  std::u32string out;
  while (p < end) {
    const PlanChar c = encoding == ByteEncoding::kUtf8    ? Utf8Text::Scan(p, end)
                       : encoding == ByteEncoding::kCp932 ? cp932.Scan(p, end)
                                                          : Utf16leText::Scan(p, end);
    out += c.lineBreak ? U'\n' : c.code;
    p += c.length;
  }
  return out;
}

// The characters that a join keeps, in order: all but spaces, line breaks
// and quote marks.
inline std::u32string KeptCharacters(const std::u32string& text) {
  std::u32string out;
  for (char32_t c : text) {
    if (c != U' ' && c != U'\n' && c != U'>' && c != U'＞') out += c;
  }
  return out;
}

struct JoinedInPieces {
  std::string bytes;
  bool heldTooMuch = false;  // a call kept more than kHeldBytes
};

// The text fed to one joiner in pieces of the given sizes, cycled.
template <typename Sizes>
JoinedInPieces JoinInPieces(ByteEncoding encoding, const std::string& text, const Policy& measure, Sizes sizeOf) {
  ParagraphJoiner joiner(encoding, measure);
  JoinedInPieces result;
  size_t at = 0;
  for (size_t k = 0;; ++k) {
    const size_t n = std::min(std::max<size_t>(sizeOf(k), 1), text.size() - at);
    const bool last = at + n == text.size();
    joiner.Write(reinterpret_cast<const uint8_t*>(text.data()) + at, n, last, result.bytes);
    at += n;
    if (joiner.Held() > ParagraphJoiner::kHeldBytes) result.heldTooMuch = true;
    if (last) return result;
  }
}

inline JoinedInPieces JoinInPieces(ByteEncoding encoding, const std::string& text, const Policy& measure,
                                   size_t piece) {
  return JoinInPieces(encoding, text, measure, [piece](size_t) { return piece; });
}

}  // namespace kamiori::test
