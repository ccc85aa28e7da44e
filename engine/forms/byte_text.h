// What the forms of a text in its own bytes (UTF-8, code page 932) share:
// LF and CR LF are one character, a line break that stands for the engine's
// CR LF, and every line break of the result is written as LF, or CR LF when
// asked; a CR alone is a character of its own.
#pragma once

#include <cstdint>

#include "engine/encoding/unit_info.h"

namespace kamiori {

constexpr uint8_t kLineBreakInfo = kUnitCarriageReturn | kUnitLineBreak;

// A character of a form: its bytes and its UnitFlag bits.
struct ByteChar {
  uint8_t length;
  uint8_t info;
};

// The character at p, which is a CR or an LF; p[1] may be read.
inline ByteChar LineBreakAt(const uint8_t* p) {
  if (p[0] == '\n') return {1, kLineBreakInfo};
  return p[1] == '\n' ? ByteChar{2, kLineBreakInfo} : ByteChar{1, kUnitCarriageReturn};
}

// The bytes of the result's line break, packed as lineBreak | count << 16,
// its first byte in the low half.
constexpr uint32_t PackedLineBreak(bool crlf) { return crlf ? 0x0A0D | 2u << 16 : 0x0A | 1u << 16; }

// Writes a packed line break; gives the bytes written.
inline uint32_t PutPackedLineBreak(uint8_t* o, uint32_t packed) {
  o[0] = static_cast<uint8_t>(packed);
  o[1] = static_cast<uint8_t>(packed >> 8);
  return packed >> 16;
}

// A double-byte unit among the first `window` UTF-16 units from p, as the
// engine's scan window counts them: a line break stands for two units (CR
// LF), and so does a four-byte UTF-8 form (a surrogate pair, of no
// double-byte unit). `decode(p)` gives the character at p.
template <typename Decode>
bool DoubleByteAheadIn(const uint8_t* p, const uint8_t* end, int32_t window, Decode decode) {
  for (int32_t units = 0; units < window && p < end;) {
    const ByteChar c = decode(p);
    if ((c.info & kUnitLineBreak) || c.length == 4) {
      units += 2;
    } else {
      if (c.info & kUnitDoubleByte) return true;
      units += 1;
    }
    p += c.length;
  }
  return false;
}

}  // namespace kamiori
