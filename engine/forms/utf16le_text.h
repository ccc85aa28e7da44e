// Checked UTF-16LE bytes as the reshaping rules see them
// (engine/rules/line_rules.h): the form of the text that is re-broken straight
// on its bytes. Every character is at an even offset from the block's start.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/encoding/unit_info.h"
#include "engine/encoding/utf16le_check.h"
#include "engine/encoding/utf.h"
#include "engine/forms/byte_text.h"
#include "engine/forms/text_form.h"
#include "kamiori/policy.h"

namespace kamiori {

// A character is one unit of two bytes, as the engine's own units are: a
// surrogate pair is two characters, which the rules keep on one line. A line
// break (LF, or CR LF) is one character that stands for the engine's CR LF.
class Utf16leText {
 public:
  using In = uint8_t;
  using Out = uint8_t;
  static constexpr bool kPairsAreUnits = true;
  static constexpr bool kCopiesRuns = false;
  static constexpr bool kSkipsPlain = true;
  static constexpr size_t kElementsPerUnit = 2;
  // A CR in the last whole unit waits for what follows it, and so does
  // every character there, to keep the look-ahead the same whatever the
  // block's end cuts; an odd byte after it is no part of the text yet.
  static constexpr ptrdiff_t kHeldBack = 3;

  explicit Utf16leText(bool crlf)
      : info_(UnitInfo()), lineBreak_(crlf ? uint32_t{0x000A000D} : uint32_t{0x000A}), lineBreakBytes_(crlf ? 4 : 2) {}

  // The encoding's one check, which the bytes must pass first.
  static TextCheck Check(const In* in, size_t n, bool last) { return CheckUtf16le(in, n, last); }

  // Two bytes a unit, an LF too (it stands for two units, as CR LF does in
  // four). Before the window: CR LF, a mark and CR LF; after it, the bytes
  // that Stop keeps back.
  static size_t Reach(int32_t window) { return 2 * static_cast<size_t>(window) + 15; }

  // A CR in the last unit waits for the next call, which shows what follows
  // it; so does every character there, to keep the look-ahead the same
  // whatever the block's end cuts. A high surrogate before it waits too: the
  // next call begins where a pair does, as every block must. An odd last byte
  // is no part of the text yet.
  static const In* Stop(const In* begin, const In* end, bool last) {
    const ptrdiff_t whole = (end - begin) & ~ptrdiff_t{1};
    if (last) return begin + whole;
    ptrdiff_t stop = whole - std::min<ptrdiff_t>(whole, 2);
    if (stop >= 2 && (begin[stop - 1] & 0xFC) == 0xD8) stop -= 2;
    return begin + stop;
  }

  uint8_t Info(const In* p) const { return Decode(p).info; }

  uint8_t Copy(const In*& p, Out*& o) const {
    const unsigned unit = UnitAt(p);
    if (unit != '\n' && unit != '\r') {
      const uint8_t info = info_[unit];
      o[0] = p[0];
      o[1] = p[1];
      o += 2;
      p += 2;
      return info;
    }
    const ByteChar c = LineBreak(p, unit);
    p += c.length;
    if (c.info & kUnitLineBreak) {
      PutLineBreak(o);
    } else {
      o[0] = '\r';
      o[1] = 0;
      o += 2;
    }
    return c.info;
  }

  void Skip(const In*& p) const { p += Decode(p).length; }

  // The unit at an even offset from `from` that holds x, or the high
  // surrogate before it when it is the low one of a pair.
  static const In* CharStart(const In* from, const In* x) {
    x -= (x - from) & 1;
    const bool lowAfterHigh = x - from >= 2 && (x[1] & 0xFC) == 0xDC && (x[-1] & 0xFC) == 0xD8;
    return lowAfterHigh ? x - 2 : x;
  }

  // A surrogate pair is one character of a planned line.
  static PlanChar Scan(const In* p, const In* end) {
    const unsigned unit = UnitAt(p);
    if (unit == '\n') return {2, 2, unit, true};
    if (unit == '\r' && end - p >= 4 && UnitAt(p + 2) == '\n') return {4, 2, unit, true};
    if (utf::IsHighSurrogate(unit) && end - p >= 4 && utf::IsLowSurrogate(UnitAt(p + 2))) {
      return {4, 2, utf::CombineSurrogates(unit, UnitAt(p + 2)), false};
    }
    return {2, 1, unit, false};
  }
  // Passes over the units ahead, before `end`, that are at most `budget`
  // wide together by the policy's measure, up to a line break, a surrogate
  // or a unit that takes no width: those the skip widths give none.
  static Skipped SkipPlain(const In* p, const In* end, int32_t budget, const Policy&, const uint8_t* widths) {
    const In* q = p;
    const int32_t most = std::max(budget, 0);
    uint32_t left = static_cast<uint32_t>(most);
    const In* const last = end - 1;  // a whole unit begins before it
    for (; q < last; q += 2) {
      const uint32_t width = widths[UnitAt(q)];
      if (width - 1 >= left) break;
      left -= width;
    }
    return {q, most - static_cast<int32_t>(left)};
  }

  // An ASCII space, a unit at an even offset.
  static constexpr size_t kSpaceLength = 2;
  static bool IsSpace(const In* p) { return p[0] == ' ' && p[1] == 0; }

  // Eight units at a time, then one: short lines of a padded text take
  // many.
  static void PutPad(Out*& o, char16_t pad, int32_t n) {
    Out* w = o;
    Out* const end = o + 2 * static_cast<size_t>(std::max(n, 0));
#if defined(__SSE2__)
    const __m128i units = _mm_set1_epi16(static_cast<short>(pad));
    for (; end - w >= 16; w += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(w), units);
#endif
    for (; w < end; w += 2) {
      w[0] = static_cast<uint8_t>(pad);
      w[1] = static_cast<uint8_t>(pad >> 8);
    }
    o = end;
  }

  // An LF of the input is a whole line break of its own, never the second
  // half of one.
  static bool IsLineFeed(const In*) { return false; }

  // The character before p is a line break: its last unit is an LF.
  static bool FollowsLineFeed(const In* p) { return p[-2] == '\n' && p[-1] == 0; }

  void PutLineBreak(Out*& o) const {
    // All four bytes at once, whatever the line break's length: the result
    // has the room.
    o[0] = static_cast<uint8_t>(lineBreak_);
    o[1] = static_cast<uint8_t>(lineBreak_ >> 8);
    o[2] = static_cast<uint8_t>(lineBreak_ >> 16);
    o[3] = static_cast<uint8_t>(lineBreak_ >> 24);
    o += lineBreakBytes_;
  }

  bool DoubleByteAhead(const In* p, const In* end, int32_t window) const {
    return DoubleByteAheadIn(p, end, window, [this](const In* q) { return Decode(q); });
  }

 private:
  static unsigned UnitAt(const In* p) { return p[0] | unsigned{p[1]} << 8; }

  // The character at p, whose unit is a CR or an LF; the next unit may be read.
  static ByteChar LineBreak(const In* p, unsigned unit) {
    if (unit == '\n') return {2, kLineBreakInfo};
    return UnitAt(p + 2) == '\n' ? ByteChar{4, kLineBreakInfo} : ByteChar{2, kUnitCarriageReturn};
  }

  ByteChar Decode(const In* p) const {
    const unsigned unit = UnitAt(p);
    if (unit == '\n' || unit == '\r') return LineBreak(p, unit);
    return {2, info_[unit]};
  }

  const uint8_t* const info_;
  const uint32_t lineBreak_;  // the bytes of the result's line break, the first in the low byte
  const uint8_t lineBreakBytes_;
};

}  // namespace kamiori
