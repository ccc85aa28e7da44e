// The engine's own UTF-16 units as the reshaping rules see them
// (engine/rules/line_rules.h): the window's form of the text, and the one the
// line prefix reader takes for the units.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/encoding/unit_info.h"
#include "engine/encoding/utf.h"
#include "engine/forms/text_form.h"

namespace kamiori {

// The engine's own form: UTF-16 units, one character each; a surrogate pair
// is two characters that the rules keep together.
class UnitText {
 public:
  using In = char16_t;
  using Out = char16_t;
  static constexpr bool kPairsAreUnits = true;
  static constexpr bool kCopiesRuns = false;
  static constexpr bool kSkipsPlain = false;
  static constexpr size_t kElementsPerUnit = 1;
  // The window's loop reads a CR's LF through IsLineFeed and keeps nothing
  // back (Stop); the prefix reader waits for the unit after a CR.
  static constexpr ptrdiff_t kHeldBack = 1;

  UnitText() : info_(UnitInfo()) {}

  static size_t Reach(int32_t window) { return static_cast<size_t>(window) + 5; }
  static const In* Stop(const In*, const In* end, bool) { return end; }
  uint8_t Info(const In* p) const { return info_[*p]; }
  uint8_t Copy(const In*& p, Out*& o) const {
    const char16_t unit = *p++;
    *o++ = unit;
    return info_[unit];
  }
  static void Skip(const In*& p) { ++p; }
  static bool IsLineFeed(const In* p) { return *p == u'\n'; }
  static bool FollowsLineFeed(const In* p) { return p[-1] == u'\n'; }
  static void PutLineBreak(Out*& o) {
    *o++ = u'\r';
    *o++ = u'\n';
  }
  // A surrogate pair is one character of a planned line; a CR LF is a line
  // break, a CR or an LF alone a character.
  static PlanChar Scan(const In* p, const In* end) {
    const char16_t unit = p[0];
    if (unit == u'\r' && p + 1 < end && p[1] == u'\n') return {2, 2, unit, true};
    if (utf::IsHighSurrogate(unit) && p + 1 < end && utf::IsLowSurrogate(p[1])) {
      return {2, 2, utf::CombineSurrogates(unit, p[1]), false};
    }
    return {1, 1, unit, false};
  }
  static constexpr size_t kSpaceLength = 1;
  static bool IsSpace(const In* p) { return *p == u' '; }

  static void PutPad(Out*& o, char16_t pad, int32_t n) { o = std::fill_n(o, n, pad); }

  bool DoubleByteAhead(const In* p, const In* end, int32_t window) const {
    const In* const scanEnd = p + std::min(static_cast<ptrdiff_t>(window), end - p);
    for (; p != scanEnd; ++p) {
      if (info_[*p] & kUnitDoubleByte) return true;
    }
    return false;
  }

 private:
  const uint8_t* const info_;
};

static_assert(TextForm<UnitText>, "see TextForm");

}  // namespace kamiori
