// UTF-8 and UTF-16 in one place: the code point of checked UTF-8 bytes, the
// bytes of a code point, and the arithmetic of surrogate pairs. Every form,
// decoder and encoder of the project reads and writes them through here.
#pragma once

#include <cstdint>

namespace kamiori::utf {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The code point of a surrogate pair.
constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
// The pair of a code point beyond the Basic Multilingual Plane.
constexpr char16_t HighSurrogateOf(char32_t code) { return static_cast<char16_t>(0xD7C0 + (code >> 10)); }
constexpr char16_t LowSurrogateOf(char32_t code) { return static_cast<char16_t>(0xDC00 | (code & 0x3FF)); }

// Bytes of the UTF-8 character that begins with `lead`, a valid lead byte.
constexpr uint32_t Utf8Length(uint8_t lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// The code points of checked UTF-8 characters of two, three and four bytes
// at p.
constexpr char32_t Utf8Two(const uint8_t* p) { return (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu); }
constexpr char32_t Utf8Three(const uint8_t* p) { return (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu); }
constexpr char32_t Utf8Four(const uint8_t* p) {
  return (p[0] & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
}

// The code point of the checked UTF-8 character at p, of `length` bytes.
constexpr char32_t Utf8CodePoint(const uint8_t* p, uint32_t length) {
  return length == 1 ? p[0] : length == 2 ? Utf8Two(p) : length == 3 ? Utf8Three(p) : Utf8Four(p);
}

// Writes the UTF-8 form of a code point of three bytes, U+0800 to U+FFFF.
inline uint8_t* PutUtf8Three(char32_t code, uint8_t* o) {
  o[0] = static_cast<uint8_t>(0xE0 | code >> 12);
  o[1] = static_cast<uint8_t>(0x80 | (code >> 6 & 0x3F));
  o[2] = static_cast<uint8_t>(0x80 | (code & 0x3F));
  return o + 3;
}

// Writes the UTF-8 form of a code point beyond the Basic Multilingual Plane.
inline uint8_t* PutUtf8Four(char32_t code, uint8_t* o) {
  o[0] = static_cast<uint8_t>(0xF0 | code >> 18);
  o[1] = static_cast<uint8_t>(0x80 | (code >> 12 & 0x3F));
  o[2] = static_cast<uint8_t>(0x80 | (code >> 6 & 0x3F));
  o[3] = static_cast<uint8_t>(0x80 | (code & 0x3F));
  return o + 4;
}

}  // namespace kamiori::utf
