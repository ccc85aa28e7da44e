// Lines planned one at a time, for the rules beyond the window's. A line
// takes the characters that fit into the width by the policy's measure (the
// first character always, even one wider than the width); where that end may
// not be a break, the first character of the next line hangs on this one
// when it is a mark that may hang (not with fit), or else characters move to
// the next line until the end is a break (oidashi). When no break is left on
// the line, it ends where the width ends it. The text's own line breaks end
// lines and are kept as they are.
#include <algorithm>
#include <array>

#include "engine/east_asian_width.h"
#include "engine/line_classes.h"
#include "engine/line_planner.h"
#include "engine/reshaper.h"
#include "engine/unit_info.h"

namespace kamiori {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::array<uint8_t, 0x10000> MakeCp932Widths() {
  std::array<uint8_t, 0x10000> widths{};
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = static_cast<uint8_t>(UnitByteWidth(static_cast<char16_t>(u)));
  return widths;
}

std::array<uint8_t, 0x10000> MakeUtf8Widths() {
  std::array<uint8_t, 0x10000> widths{};
  // A lone surrogate is written as three bytes too.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
  return widths;
}

// The width of each unit by the policy's measure.
const uint8_t* UnitWidths(const Policy& policy) {
  switch (policy.measure) {
    case Measure::kUtf8: {
      static const std::array<uint8_t, 0x10000> widths = MakeUtf8Widths();
      return widths.data();
    }
    case Measure::kColumns:
      return PlaneZeroColumnWidths(policy.ambiguousWide);
    case Measure::kCp932:
      break;
  }
  static const std::array<uint8_t, 0x10000> widths = MakeCp932Widths();
  return widths.data();
}

class LinePlanner {
 public:
  LinePlanner(int32_t width, const Policy& policy)
      : width_(width),
        policy_(policy),
        widths_(UnitWidths(policy)),
        pairWidth_(policy.measure == Measure::kUtf8 ? 4 : 2),
        classes_(LineClasses()),
        noStart_(policy.kinsoku == Kinsoku::kJis ? kLineNoStartJis : kLineWindowMark),
        noEnd_(policy.kinsoku == Kinsoku::kJis ? kLineNoEndJis : 0),
        hangs_(policy.Fits() ? 0 : policy.kinsoku == Kinsoku::kJis ? kLineHangsJis : kLineWindowMark) {}

  static bool IsHardBreak(const char16_t* q, const char16_t* end) {
    return q + 1 < end && q[0] == u'\r' && q[1] == u'\n';
  }

  struct Line {
    const char16_t* end;
    int32_t width;  // by the measure
  };

  // Where the line that begins at p ends: before a hard break, at the end of
  // the text or at the break chosen by the rules. `afterWord`: the line
  // begins inside a run of letters and digits that the line before cut.
  Line LineEnd(const char16_t* p, const char16_t* end, bool afterWord) const {
    const size_t most = PlannedLineUnits(width_);
    int32_t taken = 0;
    for (const char16_t* q = p; q < end;) {
      if (IsHardBreak(q, end)) return {q, taken};
      const size_t units = Units(q, end);
      const int32_t width = Width(q, units);
      if (q != p && (taken + width > width_ || static_cast<size_t>(q - p) + units > most)) {
        const char16_t* const e = ChooseBreak(p, q, end, afterWord);
        return {e, e > q ? taken + width : taken - Width(e, q)};
      }
      taken += width;
      q += units;
    }
    return {end, taken};
  }

  // Copies the line [p, e), pads it and ends it with CR LF.
  void PutLine(char16_t*& o, const char16_t* p, const Line& line) const {
    o = std::copy(p, line.end, o);
    if (policy_.pad != 0 && line.width < width_) o = std::fill_n(o, width_ - line.width, policy_.pad);
    *o++ = u'\r';
    *o++ = u'\n';
  }

  bool EndsInWord(const char16_t* e) const { return classes_[e[-1]] & kLineWord; }

 private:
  // Units of the character at q: a surrogate pair is one character.
  static size_t Units(const char16_t* q, const char16_t* end) {
    return IsHigh(q[0]) && q + 1 < end && IsLow(q[1]) ? 2 : 1;
  }

  int32_t Width(const char16_t* q, size_t units) const {
    if (units == 1) return widths_[*q];
    if (policy_.measure != Measure::kColumns) return pairWidth_;
    return ColumnWidth(0x10000 + ((q[0] - 0xD800) << 10) + (q[1] - 0xDC00), policy_.ambiguousWide);
  }

  int32_t Width(const char16_t* from, const char16_t* to) const {
    int32_t width = 0;
    for (const char16_t* q = from; q < to;) {
      const size_t units = Units(q, to);
      width += Width(q, units);
      q += units;
    }
    return width;
  }

  // The line [p, b) is as wide as the width allows.
  const char16_t* ChooseBreak(const char16_t* p, const char16_t* b, const char16_t* end, bool afterWord) const {
    if (MayBreak(p, b, end, afterWord)) {
      // A run too long for any line begins a line of its own where it can.
      const char16_t* const run = policy_.words ? RunStart(p, b) : b;
      return run > p && run != b && MayBreak(p, run, end, afterWord) ? run : b;
    }
    if (classes_[*b] & hangs_) {
      const char16_t* const after = b + 1;
      if (MayBreak(p, after, end, afterWord)) return after;
    }
    for (const char16_t* q = Previous(p, b); q > p; q = Previous(p, q)) {
      if (MayBreak(p, q, end, afterWord)) return q;
    }
    return b;
  }

  static const char16_t* Previous(const char16_t* p, const char16_t* q) {
    return q - 1 > p && IsLow(q[-1]) && IsHigh(q[-2]) ? q - 2 : q - 1;
  }

  // A line [p, q) may end before q.
  bool MayBreak(const char16_t* p, const char16_t* q, const char16_t* end, bool afterWord) const {
    if (q >= end || IsHardBreak(q, end)) return true;
    const uint8_t before = classes_[q[-1]];
    const uint8_t after = classes_[*q];
    if ((after & noStart_) || (before & noEnd_)) return false;
    if (policy_.words && (before & after & kLineWord)) return RunLongerThanWidth(p, q, end, afterWord);
    return true;
  }

  // Where the run of letters and digits that q cuts begins on the line [p, q):
  // q when q cuts none.
  const char16_t* RunStart(const char16_t* p, const char16_t* q) const {
    if (!(classes_[*q] & kLineWord)) return q;
    const char16_t* r = q;
    while (r > p && (classes_[r[-1]] & kLineWord)) --r;
    return r;
  }

  // The run of letters and digits around q does not fit on a line.
  bool RunLongerThanWidth(const char16_t* p, const char16_t* q, const char16_t* end, bool afterWord) const {
    const char16_t* const r = RunStart(p, q);
    if (r == p && afterWord) return true;  // a line before cut it already
    size_t length = static_cast<size_t>(q - r);
    for (const char16_t* f = q; f < end && (classes_[*f] & kLineWord) && length <= static_cast<size_t>(width_); ++f) {
      ++length;
    }
    return length > static_cast<size_t>(width_);
  }

  const int32_t width_;
  const Policy& policy_;
  const uint8_t* const widths_;  // of each unit of the Basic Multilingual Plane
  const int32_t pairWidth_;      // of a surrogate pair, but in columns
  const uint8_t* const classes_;
  const uint8_t noStart_;
  const uint8_t noEnd_;
  const uint8_t hangs_;
};

}  // namespace

// The edges of the text follow the policy as in the window's rules:
// anyLine_ tells that the text has begun.
Reshaper::Progress Reshaper::Plan(const char16_t* in, size_t n, bool last, char16_t* out, size_t room) {
  const LinePlanner planner(width_, policy_);
  const size_t reach = PlannedReach(width_);
  const size_t lineRoom = PlannedLineRoom(width_);
  const char16_t* p = in;
  const char16_t* const end = in + n;
  char16_t* o = out;
  while (phase_ != Phase::kDone) {
    if (!last && static_cast<size_t>(end - p) < reach) break;
    if (room - static_cast<size_t>(o - out) < lineRoom) break;
    if (p == end) {
      // The empty line after the text's last line break.
      if (anyLine_ && !policy_.dropsEmptyLastLine) planner.PutLine(o, p, {p, 0});
      phase_ = Phase::kDone;
      break;
    }
    if (LinePlanner::IsHardBreak(p, end)) {
      // An empty line, or the end of the line before the text.
      if (anyLine_ || policy_.keepsFirstBreak) planner.PutLine(o, p, {p, 0});
      p += 2;
      anyLine_ = true;
      lineAfterWord_ = false;
      continue;
    }
    const LinePlanner::Line line = planner.LineEnd(p, end, lineAfterWord_);
    planner.PutLine(o, p, line);
    anyLine_ = true;
    lineAfterWord_ = planner.EndsInWord(line.end);
    p = line.end;
    if (LinePlanner::IsHardBreak(p, end)) {
      p += 2;  // the text's own break ended the line
      lineAfterWord_ = false;
    } else if (p == end && last) {
      phase_ = Phase::kDone;
    }
  }
  return {static_cast<size_t>(p - in), static_cast<size_t>(o - out)};
}

}  // namespace kamiori
