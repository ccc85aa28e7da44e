// Where planned lines end (engine/rules/line_rules.h): each line chosen
// whole by the LinePlanner (engine/planned/line_planner.h), with a text
// line's prefix read and repeated on the lines that go on with it
// (Policy::indent), the spaces at a chosen break dropped (with words), then
// copied and padded.
//
// Include it only where a form is instantiated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/measure/measure_widths.h"
#include "engine/planned/line_planner.h"
#include "engine/planned/line_prefix.h"
#include "engine/planned/planned_bounds.h"
#include "engine/unicode/grapheme_breaks.h"
#include "engine/rules/line_rules.h"
#include "kamiori/reshaper.h"

namespace kamiori {

// Elements that a line start must see, and output elements that one line
// may take: with a prefix, the prefix besides (engine/planned/line_prefix.h), and in
// the result the spaces of a list item's hanging indent too.
template <typename Text>
constexpr size_t PlannedReachOf(int32_t width, const Policy& policy) {
  const size_t prefix = policy.indent ? LinePrefixReach<typename Text::In>() : 0;
  // With words, the indentation that a break takes (at most a line of it)
  // comes before the line.
  const size_t indentation = policy.Words() ? Text::kElementsPerUnit * static_cast<size_t>(width) : 0;
  return Text::kElementsPerUnit * PlannedReach(width) + 4 + prefix + indentation;
}
template <typename Text>
constexpr size_t PlannedLineRoomOf(int32_t width, const Policy& policy) {
  const size_t prefix =
      policy.indent ? LinePrefixReach<typename Text::In>() + Text::kElementsPerUnit * static_cast<size_t>(width) : 0;
  return Text::kElementsPerUnit * PlannedLineRoom(width) + prefix;
}

template <typename Text>
class PlannedBreaks {
 public:
  using In = typename Text::In;
  using Out = typename Text::Out;
  static_assert(sizeof(In) == sizeof(Out), "the prefix is copied as the text has it");
  static constexpr bool kChecksRoom = true;
  static constexpr bool kPassesSpaces = true;

  PlannedBreaks(Text& text, Reshaper& state)
      : text_(text),
        r_(state),
        planner_(text, state.width_, state.policy_),
        indent_(state.policy_.indent),
        widths_(indent_ ? PlaneZeroWidths(state.policy_) : nullptr),
        reach_(PlannedReachOf<Text>(state.width_, state.policy_)),
        lineRoom_(PlannedLineRoomOf<Text>(state.width_, state.policy_)),
        dropsSpaces_(state.policy_.Words()) {}

  // Asked at every line start: worked out once a call.
  size_t Reach() const { return reach_; }
  size_t LineRoom() const { return lineRoom_; }
  // The planner chose to hang the mark that follows the line.
  bool Hangs(uint8_t) const { return r_.markHangs_; }
  void PadEmptyLine(Out*& o) const { Pad(o, 0); }
  static bool LineIsEmpty() { return false; }

  void StartLine(bool textLine) { r_.textLine_.start = textLine; }

  // Spaces at which a line was broken begin no line. A line ended by a
  // line break of the text leaves none: its line start is at the break.
  bool PassSpaces(const In*& p, const In* halt) const {
    if (!dropsSpaces_ || !r_.anyLine_) return false;
    const In* const from = p;
    while (p < halt && IsSpace(p) && !JoinsMark(p + kSpaceLength, halt)) p += kSpaceLength;
    return p != from;
  }

  void BeginLine(const In* p, const In* stop, bool last) {
    int32_t reserved = 0;  // width that the line's prefix takes
    const In* from = p;    // where the planner takes the line on
    if (indent_) {
      if (r_.textLine_.start) {
        r_.textLine_.prefix.width = 0;
        ReadPrefix(p, stop, last, from, reserved);
        r_.textLine_.start = false;
        writesPrefix_ = false;
      } else {
        reserved = r_.textLine_.prefix.width;
        writesPrefix_ = reserved != 0;
      }
      planner_.SetWidth(r_.width_ - reserved);
    }
    line_ = planner_.LineEnd(from, stop, r_.lineAfterWord_, r_.phrases_);
    copyFrom_ = p;
    if (dropsSpaces_ && from == p && AtChosenBreak(stop) && SpacesStart(line_.end, from) == from) {
      // The indentation alone is all that the width holds before a word:
      // the break falls at it, and it goes with the break.
      copyFrom_ = from = line_.end;
      line_ = planner_.LineEnd(from, stop, r_.lineAfterWord_, r_.phrases_);
    }
    line_.width += reserved;
    r_.lineAfterWord_ = line_.endsInWord;
    r_.markHangs_ = line_.hangs;
    // The spaces before a break the rules chose go with it; but a line of
    // indentation alone, that the width cuts, stays as it is.
    lineEnd_ = line_.end;
    if (dropsSpaces_ && AtChosenBreak(stop)) {
      const In* const kept = SpacesStart(line_.end, from);
      if (kept != from) {
        lineEnd_ = kept;
        line_.width -= static_cast<int32_t>((line_.end - kept) / kSpaceLength);  // a space is one wide
      }
    }
  }

  Copied CopyLine(const In*& p, const In*, bool, Out*& o) {
    if (writesPrefix_) {
      const ContinuedPrefix& prefix = r_.textLine_.prefix;
      std::memcpy(o, prefix.bytes.data(), prefix.size);
      o += prefix.size / sizeof(Out);
      text_.PutPad(o, u' ', prefix.spaces);
    }
    o = std::copy(copyFrom_, lineEnd_, o);
    p = line_.end;
    Pad(o, line_.width);
    return Copied::kLineEnded;
  }

 private:
  static constexpr size_t kSpaceLength = Text::kSpaceLength;
  static bool IsSpace(const In* p) { return Text::IsSpace(p); }
  // The start of the spaces that end at `end`, no earlier than `from`.
  static const In* SpacesStart(const In* end, const In* from) {
    while (end > from && IsSpace(end - kSpaceLength)) end -= kSpaceLength;
    return end;
  }
  // The line ends where the rules chose, not at the text's line break or
  // its end, nor after a hung mark.
  bool AtChosenBreak(const In* stop) const {
    return line_.end != stop && !line_.hangs && !text_.Scan(line_.end, stop).lineBreak;
  }
  // The character at p, before halt, joins the space before it into one
  // grapheme cluster, which keeps the space.
  bool JoinsMark(const In* p, const In* halt) const {
    if (p >= halt) return false;
    const GraphemeClass joins = GraphemeClassOf(text_.Scan(p, halt).code);
    return joins == GraphemeClass::kExtend || joins == GraphemeClass::kZwj || joins == GraphemeClass::kSpacingMark;
  }

  // The prefix of the text line at p: the line is planned after it, with
  // what is left of the width, and the lines that go on with it begin with
  // its quote marks and indentation and the spaces of a list item's hanging
  // indent. A prefix that leaves no width is text like any other.
  void ReadPrefix(const In* p, const In* stop, bool last, const In*& from, int32_t& reserved) {
    const LinePrefix prefix = ReadLinePrefix(text_, p, stop, last);
    if (prefix.onlyPrefix || prefix.markerEnd == 0) return;
    int32_t width = 0;
    for (const In* q = p; q < p + prefix.prefixEnd;) {
      const PlanChar c = text_.Scan(q, stop);
      width += widths_[c.code];
      q += c.length;
    }
    const int32_t hanging = ListMarkerWidth(prefix, r_.policy_);
    if (width + hanging >= r_.width_) return;
    ContinuedPrefix& kept = r_.textLine_.prefix;
    kept.size = static_cast<uint16_t>(prefix.prefixEnd * sizeof(In));
    std::copy_n(reinterpret_cast<const uint8_t*>(p), kept.size, kept.bytes.data());
    kept.spaces = static_cast<uint16_t>(hanging);
    kept.width = width + hanging;
    from = p + prefix.markerEnd;
    reserved = kept.width;
  }

  // Fills a line of `width` up to the width.
  void Pad(Out*& o, int32_t width) const {
    if (r_.policy_.pad != 0 && width < r_.width_) text_.PutPad(o, r_.policy_.pad, r_.width_ - width);
  }

  Text& text_;
  Reshaper& r_;
  LinePlanner<Text> planner_;
  const bool indent_;
  const uint8_t* const widths_;  // with indent: of each unit of the Basic Multilingual Plane
  const size_t reach_;
  const size_t lineRoom_;
  const bool dropsSpaces_;
  typename LinePlanner<Text>::Line line_{};
  const In* copyFrom_ = nullptr;  // where the line's copy begins: past indentation that a break took
  const In* lineEnd_ = nullptr;  // line_.end without the spaces of its break
  bool writesPrefix_ = false;    // the line goes on with a text line that has a prefix
};

}  // namespace kamiori
