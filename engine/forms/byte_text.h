// What the forms of a text in its own bytes (UTF-8, code page 932, UTF-16LE) share:
// LF and CR LF are one character, a line break that stands for the engine's
// CR LF, and every line break of the result is written as LF, or CR LF when
// asked; a CR alone is a character of its own.
#pragma once

#include <algorithm>
#include <cstddef>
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

// What UTF-8 and code page 932 share as forms (engine/forms/text_form.h): a
// space, a CR and an LF are bytes of their own, never part of another
// character (a code page 932 trail byte is 40 or above), so a line break
// and a pad are found and written byte by byte. Derived is the form, with
// Decode(p) and, with SSE2, Runs<kCopies>(p, halt, o, budget) (the plain
// characters ahead that count at most `budget` on a line).
template <typename Derived>
class AsciiCompatibleForm {
 public:
  using In = uint8_t;
  using Out = uint8_t;
  static constexpr bool kPairsAreUnits = false;
  static constexpr bool kSkipsPlain = true;

  // Before the scan window: CR LF, a mark and CR LF; after it, the bytes
  // that Stop keeps back.
  static size_t Reach(int32_t window) { return Derived::kElementsPerUnit * static_cast<size_t>(window) + 10; }

  static const In* Stop(const In* begin, const In* end, bool last) {
    return last ? end : end - std::min<ptrdiff_t>(end - begin, Derived::kHeldBack);
  }

  uint8_t Info(const In* p) const { return self().Decode(p).info; }

  void Skip(const In*& p) const { p += self().Decode(p).length; }

#if defined(__SSE2__)
  // Copies the plain characters ahead as long as the column stays below the
  // limit after them: the rules would copy each one, count it in full and go
  // on.
  void CopyRuns(const In*& p, const In* halt, Out*& o, int32_t& column, int32_t limit) const {
    int32_t budget = limit - 1 - column;
    self().template Runs<true>(p, halt, o, budget);
    column = limit - 1 - budget;
  }
#endif

  // An ASCII space: a byte of its own.
  static constexpr size_t kSpaceLength = 1;
  static bool IsSpace(const In* p) { return *p == ' '; }

  static void PutPad(Out*& o, char16_t pad, int32_t n) { o = std::fill_n(o, n, static_cast<uint8_t>(pad)); }

  // An LF of the input is a whole line break of its own, never the second
  // half of one.
  static bool IsLineFeed(const In*) { return false; }

  static bool FollowsLineFeed(const In* p) { return p[-1] == '\n'; }

  void PutLineBreak(Out*& o) const { o += PutPackedLineBreak(o, lineBreak_); }

  bool DoubleByteAhead(const In* p, const In* end, int32_t window) const {
    return DoubleByteAheadIn(p, end, window, [this](const In* q) { return self().Decode(q); });
  }

 protected:
  explicit AsciiCompatibleForm(bool crlf) : lineBreak_(PackedLineBreak(crlf)) {}

  const uint32_t lineBreak_;  // PackedLineBreak

 private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace kamiori
