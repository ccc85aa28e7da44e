#include "engine/utf8_reshaper.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/reshaper_rules.h"
#include "engine/unit_info.h"
#include "engine/utf8_plain_run.h"

namespace kamiori {
namespace {

inline uint32_t Load32(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

inline void Store32(uint8_t* o, uint32_t word) { std::memcpy(o, &word, 4); }

constexpr uint8_t kLineBreakInfo = kUnitCarriageReturn | kUnitLineBreak;

// Checked UTF-8 bytes as the rules see them. A character is what decoding
// makes one or two units of: a line break (LF, or CR LF) is one character
// that stands for the engine's CR LF; a four-byte form stands for a
// surrogate pair, which the rules count as two one-byte units that stay on
// one line, the same as one double-byte unit (except in the scan window,
// where it is two units and no double-byte one).
class Utf8Text {
 public:
  using In = uint8_t;
  using Out = uint8_t;
  static constexpr bool kPairsAreUnits = false;
  static constexpr bool kCopiesRuns = kHasPlainRuns;

  explicit Utf8Text(bool crlf)
      : info_(UnitInfo()),
        lineBreak_(crlf ? 0x0A0D : 0x0A),
        lineBreakBytes_(crlf ? 2 : 1) {}

  // A unit takes at most three bytes: a three-byte form is one unit, a
  // four-byte form two, an LF two (CR LF). Before the window: CR LF, a mark
  // and CR LF; after it, the bytes that Stop keeps back.
  static size_t Reach(int32_t window) { return 3 * static_cast<size_t>(window) + 10; }

  // A CR in the last three bytes waits for the next call, which shows
  // whether an LF follows it; so does every character there, to keep the
  // look-ahead the same whatever the block's end cuts.
  static const In* Stop(const In* begin, const In* end, bool last) {
    return last ? end : end - std::min<ptrdiff_t>(end - begin, 3);
  }

  uint8_t Info(const In* p) const { return Decode(p).info; }

  uint8_t Copy(const In*& p, Out*& o) const {
    const uint32_t word = Load32(p);
    if ((word & 0xF0) == 0xE0) {  // three bytes: nearly all of Japanese
      const uint32_t cp = (word & 0x0F) << 12 | (word >> 2 & 0x0FC0) | (word >> 16 & 0x3F);
      const uint8_t info = info_[cp];  // before the store, which may alias anything
      Store32(o, word);
      o += 3;
      p += 3;
      return info;
    }
    const uint32_t b0 = word & 0xFF;
    if (b0 < 0x80 && b0 != '\r' && b0 != '\n') {
      const uint8_t info = info_[b0];
      *o++ = static_cast<uint8_t>(b0);
      ++p;
      return info;
    }
    return CopyOther(p, o);
  }

#if defined(__SSE2__)
  // Copies the plain characters ahead, sixteen bytes at a time, as long as
  // the column stays below the limit after them: the rules would copy each
  // one, count it in full and go on. The bytes of a character that goes on
  // into the next sixteen come with them; the next sixteen always begin 16
  // bytes further, so that their loads need not wait for this count.
  void CopyRuns(const In*& p, const In* halt, Out*& o, int32_t& column, int32_t limit) const {
    const In* q = p;
    Out* w = o;
    int32_t budget = limit - 1 - column;
    // p[0, 18) is read; q, with the rest of a character, stays before halt,
    // where the rules go on with one character. Without room for one more
    // unit on the line (the narrowest widths) there is nothing to look for.
    while (budget > 0 && halt - q > 18) {
      const PlainRun run = FindPlainRun(q, info_, budget);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
      q += run.bytes;
      w += run.bytes;
      budget -= run.units;
      if (!run.whole) break;
    }
    // The rest of a character that began in the last sixteen bytes taken
    // (which hold no stop, so a lead there is a three-byte one). Without
    // whole sixteen bytes taken, q is where a character begins.
    if (q - p >= 16) {
      const int rest = q[-1] >= 0xE0 ? 2 : q[-2] >= 0xE0 ? 1 : 0;
      for (int k = 0; k < rest; ++k) *w++ = *q++;
    }
    column = limit - 1 - budget;
    p = q;
    o = w;
  }
#endif

  void Skip(const In*& p) const { p += Decode(p).length; }

  // An LF of the input is a whole line break of its own, never the second
  // half of one.
  static bool IsLineFeed(const In*) { return false; }

  void PutLineBreak(Out*& o) const {
    o[0] = static_cast<uint8_t>(lineBreak_);
    o[1] = static_cast<uint8_t>(lineBreak_ >> 8);
    o += lineBreakBytes_;
  }

  bool DoubleByteAhead(const In* p, const In* end, int32_t window) const {
    for (int32_t units = 0; units < window && p < end;) {
      const Char c = Decode(p);
      if (c.length == 4 || (c.info & kUnitLineBreak)) {
        units += 2;
      } else {
        if (c.info & kUnitDoubleByte) return true;
        units += 1;
      }
      p += c.length;
    }
    return false;
  }

 private:
  struct Char {
    uint8_t length;
    uint8_t info;
  };

  Char Decode(const In* p) const { return Decode(p, info_); }

  static Char Decode(const In* p, const uint8_t* info) {
    const uint32_t b0 = p[0];
    if (b0 < 0x80) {
      if (b0 == '\n') return {1, kLineBreakInfo};
      if (b0 == '\r') return p[1] == '\n' ? Char{2, kLineBreakInfo} : Char{1, kUnitCarriageReturn};
      return {1, info[b0]};
    }
    if (b0 < 0xE0) return {2, info[(b0 & 0x1F) << 6 | (p[1] & 0x3F)]};
    if (b0 < 0xF0) return {3, info[(b0 & 0x0F) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu)]};
    return {4, kUnitDoubleByte};
  }

  // Line breaks, CRs and the forms of two and four bytes. Out of line, and
  // with nothing passed by reference, so that the hot loop keeps its
  // pointers in registers.
  uint8_t CopyOther(const In*& p, Out*& o) const {
    const uint32_t done = CopyOther(p, o, info_, lineBreak_ | lineBreakBytes_ << 16);
    p += done >> 8 & 0xFF;
    o += done >> 16;
    return static_cast<uint8_t>(done);
  }

  // Gives the character's bits, and the bytes consumed and written above them.
  __attribute__((noinline)) static uint32_t CopyOther(const In* p, Out* o, const uint8_t* info,
                                                      uint32_t lineBreak) {
    const Char c = Decode(p, info);
    uint32_t written = c.length;
    if (c.info & kUnitLineBreak) {
      o[0] = static_cast<uint8_t>(lineBreak);
      o[1] = static_cast<uint8_t>(lineBreak >> 8);
      written = lineBreak >> 16;
    } else {
      Store32(o, Load32(p));
    }
    return c.info | uint32_t{c.length} << 8 | written << 16;
  }

  const uint8_t* const info_;
  const uint16_t lineBreak_;  // its bytes, first in the low half
  const uint8_t lineBreakBytes_;
};

}  // namespace

Utf8Reshaper::Utf8Reshaper(int32_t width, bool crlf, Policy policy)
    : width_(width), crlf_(crlf), reshaper_(width, policy) {}

Utf8Reshaper::Utf8Reshaper(int32_t width, bool crlf, const Reshaper& state)
    : width_(width), crlf_(crlf), reshaper_(state) {}

Utf8Reshaper Utf8Reshaper::InsideLine(int32_t width, bool crlf, int32_t limit, Policy policy) {
  return Utf8Reshaper(width, crlf, Reshaper::InsideLine(width, limit, policy));
}

Utf8Reshaper::Progress Utf8Reshaper::Run(const uint8_t* in, size_t n, bool last, uint8_t* out) {
  Utf8Text text(crlf_);
  const Reshaper::Progress progress = reshaper_.RunText(text, in, n, last, out);
  return {progress.consumed, progress.written};
}

Utf8Reshaper::Progress Utf8Reshaper::RunUntil(const uint8_t* in, size_t n, size_t until, uint8_t* out) {
  Utf8Text text(crlf_);
  const Reshaper::Progress progress = reshaper_.RunText(text, in, n, false, out, until);
  return {progress.consumed, progress.written};
}

size_t Utf8Reshaper::LookAhead() const { return Utf8Text::Reach(width_); }

}  // namespace kamiori
