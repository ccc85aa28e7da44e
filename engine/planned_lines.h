// Where planned lines end (engine/line_rules.h), for the rules beyond the
// window's, over any form of the text (the engine's UTF-16 units, or a text's
// own bytes). A line
// takes the characters that fit into the width by the policy's measure (the
// first character always, even one wider than the width); where that end may
// not be a break, the first character of the next line hangs on this one
// when it is a mark that may hang (not with fit), or else characters move to
// the next line until the end is a break (oidashi). When no break is left on
// the line, it ends where the width ends it. The text's own line breaks end
// lines. A line is chosen whole, scanned, then copied and padded.
//
// Include it only where a form is instantiated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/east_asian_width.h"
#include "engine/line_classes.h"
#include "engine/line_planner.h"
#include "engine/line_rules.h"
#include "engine/reshaper.h"
#include "engine/unit_info.h"

namespace kamiori {


template <typename Text>
class LinePlanner {
 public:
  using In = typename Text::In;

  LinePlanner(const Text& text, int32_t width, const Policy& policy)
      : text_(text),
        width_(width),
        policy_(policy),
        widths_(PlaneZeroWidths(policy)),
        pairWidth_(policy.measure == Measure::kUtf8 ? 4 : 2),
        classes_(LineClasses()),
        noStart_(policy.kinsoku == Kinsoku::kJis ? kLineNoStartJis : kLineWindowMark),
        noEnd_(policy.kinsoku == Kinsoku::kJis ? kLineNoEndJis : 0),
        hangs_(policy.Fits() ? 0 : policy.kinsoku == Kinsoku::kJis ? kLineHangsJis : kLineWindowMark),
        // The characters of one line and two more; written before they are read.
        slots_(new uint64_t[PlannedLineUnits(width) + 2]) {}

  struct Line {
    const In* end;
    int32_t width;     // by the measure
    bool endsInWord;   // it ends at the width after a letter or digit
    bool hangs;        // the mark at `end` hangs on it, past the width
  };

  // Where the line that begins at p (no line break of the text) ends: before
  // a line break of the text, at the end of the text or at the break chosen
  // by the rules. `afterWord`: the line begins inside a run of letters and
  // digits that the line before cut.
  //
  // Only the characters near the break matter to the rules; a form that can
  // passes over the plain ones before them many at a time, counting only
  // their widths. Should the rules look back beyond those scanned one by
  // one, the line is scanned again from its start.
  Line LineEnd(const In* p, const In* end, bool afterWord) {
    Line line;
    if (width_ > 2 * kScannedWidth) {
      const In* to = p;
      int32_t width = 0;
      if constexpr (Text::kSkipsPlain) {
        const Skipped skipped = text_.SkipPlain(p, end, width_ - kScannedWidth, policy_);
        to = skipped.to;
        width = skipped.width;
      }
      size_t units = 0;
      if (to == p) PassWidths(to, end, width_ - kScannedWidth, width, units);
      if (to != p && LineEndFrom(p, to, width, units, end, afterWord, line)) return line;
    }
    LineEndFrom(p, p, 0, 0, end, afterWord, line);
    return line;
  }

 private:
  // The width before the break that is scanned a character at a time: a
  // few characters, enough for the rules nearly always.
  static constexpr int32_t kScannedWidth = 4;

  // Passes over characters from q that are at most `budget` wide together
  // and take some width, a character at a time by their widths alone, where
  // the form has no faster way.
  void PassWidths(const In*& q, const In* end, int32_t budget, int32_t& taken, size_t& units) const {
    while (q < end) {
      const PlanChar c = text_.Scan(q, end);
      if (c.lineBreak) return;
      const int32_t width = Width(c.code);
      if (width == 0 || taken + width > budget) return;
      taken += width;
      units += c.units;
      q += c.length;
    }
  }

  // LineEnd with the characters [p, from), of width `taken` and `units`
  // UTF-16 units, passed over; false when the rules needed them.
  bool LineEndFrom(const In* p, const In* from, int32_t taken, size_t units, const In* end, bool afterWord,
                   Line& line) {
    const size_t most = PlannedLineUnits(width_);
    uint8_t lastClass = 0;
    uint32_t k = 0;
    lineStart_ = from == p;
    lookedBack_ = false;
    for (const In* q = from; q < end;) {
      const PlanChar c = text_.Scan(q, end);
      if (c.lineBreak) {
        line = {q, taken, false, false};
        return true;
      }
      const int32_t width = Width(c.code);
      // Only characters that take no width can make a line as long as the
      // bound on its units; the units of those passed over are not counted.
      if (width == 0 && !lineStart_) return false;
      const uint8_t cls = Class(c.code);
      if ((k != 0 || !lineStart_) && (taken + width > width_ || units + c.units > most)) {
        if (k == 0) return false;
        Put(k, q - p, width, cls);
        Put(k + 1, q + c.length - p, 0, 0);
        const uint32_t e = ChooseBreak(p, k, end, afterWord);
        if (lookedBack_) return false;
        if (e > k) {
          line = {q, taken, false, true};
          return true;
        }
        int32_t lineWidth = taken;
        for (uint32_t i = e; i < k; ++i) lineWidth -= SlotWidth(i);
        line = {p + SlotAt(e), lineWidth, (SlotClass(e - 1) & kLineWord) != 0, false};
        return true;
      }
      Put(k++, q - p, width, cls);
      taken += width;
      units += c.units;
      lastClass = cls;
      q += c.length;
    }
    line = {end, taken, (lastClass & kLineWord) != 0, false};
    return true;
  }

  int32_t Width(char32_t code) const {
    if (code < 0x10000) return widths_[code];
    if (policy_.measure != Measure::kColumns) return pairWidth_;
    return ColumnWidth(code, policy_.ambiguousWide);
  }
  uint8_t Class(char32_t code) const { return code < 0x10000 ? classes_[code] : 0; }

  // A slot a character of the line: where it begins, from the line's start,
  // its width and its class.
  void Put(uint32_t i, ptrdiff_t at, int32_t width, uint8_t cls) {
    slots_[i] = static_cast<uint64_t>(at) << 24 | static_cast<uint64_t>(width) << 8 | cls;
  }
  ptrdiff_t SlotAt(uint32_t i) const { return static_cast<ptrdiff_t>(slots_[i] >> 24); }
  int32_t SlotWidth(uint32_t i) const { return static_cast<int32_t>(slots_[i] >> 8 & 0xFFFF); }
  uint8_t SlotClass(uint32_t i) const { return static_cast<uint8_t>(slots_[i]); }

  // The line [p, slot b) is as wide as the width allows; k == b is the slot
  // of the character that did not fit.
  uint32_t ChooseBreak(const In* p, uint32_t b, const In* end, bool afterWord) const {
    if (MayBreak(p, b, b, end, afterWord)) {
      // A run too long for any line begins a line of its own where it can.
      const uint32_t run = policy_.words ? RunStart(b) : b;
      return run > 0 && run != b && MayBreak(p, run, b, end, afterWord) ? run : b;
    }
    if (SlotClass(b) & hangs_) {
      if (MayBreak(p, b + 1, b, end, afterWord)) return b + 1;
    }
    for (uint32_t q = b - 1; q > 0; --q) {
      if (MayBreak(p, q, b, end, afterWord)) return q;
    }
    if (!lineStart_) lookedBack_ = true;  // a break may lie before slot 0
    return b;
  }

  // A line [p, slot q) may end there.
  bool MayBreak(const In* p, uint32_t q, uint32_t k, const In* end, bool afterWord) const {
    const In* const at = p + SlotAt(q);
    if (at >= end) return true;
    const PlanChar next = text_.Scan(at, end);
    if (next.lineBreak) return true;
    const uint8_t before = SlotClass(q - 1);
    const uint8_t after = q <= k ? SlotClass(q) : Class(next.code);
    if ((after & noStart_) || (before & noEnd_)) return false;
    if (policy_.words && (before & after & kLineWord)) return RunLongerThanWidth(p, q, end, afterWord);
    return true;
  }

  // Where the run of letters and digits that slot q cuts begins: q when it
  // cuts none.
  uint32_t RunStart(uint32_t q) const {
    if (!(SlotClass(q) & kLineWord)) return q;
    uint32_t r = q;
    while (r > 0 && (SlotClass(r - 1) & kLineWord)) --r;
    return r;
  }

  // The run of letters and digits around slot q does not fit on a line.
  // Letters and digits are ASCII: one unit each.
  bool RunLongerThanWidth(const In* p, uint32_t q, const In* end, bool afterWord) const {
    uint32_t r = q;
    while (r > 0 && (SlotClass(r - 1) & kLineWord)) --r;
    if (r == 0 && !lineStart_) lookedBack_ = true;  // the run may begin before slot 0
    if (r == 0 && afterWord) return true;  // a line before cut it already
    size_t length = q - r;
    const In* f = p + SlotAt(q);
    while (f < end && length <= static_cast<size_t>(width_)) {
      const PlanChar c = text_.Scan(f, end);
      if (c.lineBreak || !(Class(c.code) & kLineWord)) break;
      ++length;
      f += c.length;
    }
    return length > static_cast<size_t>(width_);
  }

  const Text& text_;
  const int32_t width_;
  const Policy& policy_;
  const uint8_t* const widths_;  // of each unit of the Basic Multilingual Plane
  const int32_t pairWidth_;      // of a character beyond it, but in columns
  const uint8_t* const classes_;
  const uint8_t noStart_;
  const uint8_t noEnd_;
  const uint8_t hangs_;
  const std::unique_ptr<uint64_t[]> slots_;
  bool lineStart_ = true;           // slot 0 is the line's first character
  mutable bool lookedBack_ = false;  // the rules needed characters before slot 0
};

// Elements that a line start must see, and output elements that one line
// may take.
template <typename Text>
constexpr size_t PlannedReachOf(int32_t width) {
  return Text::kElementsPerUnit * PlannedReach(width) + 4;
}
template <typename Text>
constexpr size_t PlannedLineRoomOf(int32_t width) {
  return Text::kElementsPerUnit * PlannedLineRoom(width);
}

template <typename Text>
class PlannedBreaks {
 public:
  using In = typename Text::In;
  using Out = typename Text::Out;
  static constexpr bool kChecksRoom = true;

  PlannedBreaks(Text& text, Reshaper& state)
      : text_(text), r_(state), planner_(text, state.width_, state.policy_) {}

  size_t Reach() const { return PlannedReachOf<Text>(r_.width_); }
  size_t LineRoom() const { return PlannedLineRoomOf<Text>(r_.width_); }
  // The planner chose to hang the mark that follows the line.
  bool Hangs(uint8_t) const { return r_.markHangs_; }
  void PadEmptyLine(Out*& o) const { Pad(o, 0); }
  static bool LineIsEmpty() { return false; }

  void BeginLine(const In* p, const In* stop) {
    line_ = planner_.LineEnd(p, stop, r_.lineAfterWord_);
    r_.lineAfterWord_ = line_.endsInWord;
    r_.markHangs_ = line_.hangs;
  }

  Copied CopyLine(const In*& p, const In*, bool, Out*& o) {
    o = std::copy(p, line_.end, o);
    p = line_.end;
    Pad(o, line_.width);
    return Copied::kLineEnded;
  }

 private:
  // Fills a line of `width` up to the width.
  void Pad(Out*& o, int32_t width) const {
    if (r_.policy_.pad != 0 && width < r_.width_) text_.PutPad(o, r_.policy_.pad, r_.width_ - width);
  }

  Text& text_;
  Reshaper& r_;
  LinePlanner<Text> planner_;
  typename LinePlanner<Text>::Line line_{};
};

}  // namespace kamiori
