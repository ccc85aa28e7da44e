// Where the window's lines end (engine/rules/line_rules.h): a byte count, copied
// while it counts.
//  - The byte limit is the width, or width - 1 when a double-byte unit lies
//    in the scan window: the previous line's limit, or the width on the
//    first line.
//  - Characters are copied while the column is below the limit. A
//    double-byte unit counts 2 and is taken even when its turn comes on the
//    last byte, which ends the line; a copied CR leaves the column at -1 so
//    that its LF brings it back to 0: a line break inside a line costs
//    nothing and restarts the count.
//  - Only the window's hung marks hang, whenever they would begin a line.
#pragma once

#include "engine/rules/line_rules.h"
#include "kamiori/reshaper.h"
#include "engine/encoding/unit_info.h"

namespace kamiori {

static_assert(kUnitDoubleByte == 1, "the copy loop adds the flag as a number");

// kKnowsEmptyLines: whether a line holds nothing after its last line break
// matters (only to a policy that drops an empty last line; the window's
// lines do without the bookkeeping).
template <typename Text, bool kKnowsEmptyLines>
class WindowBreaks {
 public:
  using In = typename Text::In;
  using Out = typename Text::Out;
  static constexpr bool kChecksRoom = false;
  static constexpr bool kPassesSpaces = false;

  WindowBreaks(Text& text, Reshaper& state) : text_(text), r_(state) {}

  size_t Reach() const { return text_.Reach(Window()); }
  static size_t LineRoom() { return 0; }
  static bool Hangs(uint8_t info) { return info & kUnitHangingMark; }
  static void PadEmptyLine(Out*&) {}
  bool LineIsEmpty() const { return r_.column_ == 0 && r_.lineEndsInBreak_; }

  static void StartLine(bool) {}

  void BeginLine(const In* p, const In* stop, bool) {
    int32_t limit = 1;
    if (r_.width_ >= 2) limit = text_.DoubleByteAhead(p, stop, Window()) ? r_.width_ - 1 : r_.width_;
    r_.limit_ = limit;
    r_.column_ = 0;
    if constexpr (kKnowsEmptyLines) r_.lineEndsInBreak_ = true;
  }

  Copied CopyLine(const In*& p, const In* halt, bool ends, Out*& o) {
    const int32_t limit = r_.limit_;
    int32_t column = r_.column_;
    [[maybe_unused]] const In* const from = p;
    uint8_t lastInfo = 0;
    while (column < limit && p < halt) {
      if constexpr (Text::kCopiesRuns) text_.CopyRuns(p, halt, o, column, limit);
      const uint8_t info = text_.Copy(p, o);
      if (info & kUnitCarriageReturn) {
        // A whole line break of the form brings the column back at once.
        column = (info & kUnitLineBreak) ? 0 : -1;
      } else {
        // Arithmetic rather than a branch: double-byte and single-byte
        // units alternate unpredictably in mixed text. On the last byte a
        // double-byte unit counts 1, which brings the column to the limit.
        column += 1 + ((info & kUnitDoubleByte) & (column < limit - 1));
      }
      if constexpr (Text::kPairsAreUnits) lastInfo = info;
    }
    r_.column_ = column;
    // A line whose column is back at 0 after an LF holds nothing after its
    // last line break (a CR alone also costs nothing, so the column alone
    // cannot tell).
    if constexpr (kKnowsEmptyLines) {
      if (p != from) r_.lineEndsInBreak_ = text_.FollowsLineFeed(p);
    }
    if (column < limit) return ends ? Copied::kLineEnded : Copied::kGoesOn;
    return (lastInfo & kUnitHighSurrogate) ? Copied::kAfterHighSurrogate : Copied::kLineEnded;
  }

 private:
  // The scan window: the previous line's limit, or the width on the first.
  int32_t Window() const { return r_.limit_ != 0 ? r_.limit_ : r_.width_; }

  Text& text_;
  Reshaper& r_;
};

}  // namespace kamiori
