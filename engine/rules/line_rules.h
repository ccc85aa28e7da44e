// The body of Reshaper::RunText: one loop over the lines of a text, for every
// form the text may take and both ways of choosing where a line ends. It owns
// what every line shares: the text's edges, the text's own line break at a
// line start, the hung mark, the late CR LF, the surrogate rule and the
// streaming contract (reach, room, where a call stops). Where a line ends is
// the business of its Breaks: the window's column arithmetic
// (engine/rules/window_breaks.h) or lines planned whole
// (engine/rules/planned_breaks.h).
// Include it only where a form is instantiated.
//
// The form of the text is a TextForm (engine/forms/text_form.h); where its
// lines end, a LineBreaks of this file.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "engine/encoding/unit_info.h"
#include "engine/forms/text_form.h"
#include "kamiori/reshaper.h"

namespace kamiori {

// How far a line's copying got.
enum class Copied : uint8_t {
  kGoesOn,               // the line goes on in the next call
  kLineEnded,            // the line is complete
  kAfterHighSurrogate,   // the line is full right after a high surrogate
};

// Where the lines of one call end. A LineBreaks is made for the call and
// keeps its state in the Reshaper.
template <typename B, typename Text>
concept LineBreaks = TextForm<Text> &&
    requires(B& breaks, const B& cbreaks, uint8_t info, bool flag, const typename Text::In* p,
             const typename Text::In*& cursor, typename Text::Out*& o) {
  // A line start waits for LineRoom() elements of room at out.
  { B::kChecksRoom } -> std::convertible_to<bool>;
  // What a line start must see and have.
  { cbreaks.Reach() } -> std::same_as<size_t>;
  { cbreaks.LineRoom() } -> std::same_as<size_t>;
  // The mark of these bits, which would begin a line, hangs on the one before.
  { cbreaks.Hangs(info) } -> std::same_as<bool>;
  // What an empty line holds.
  cbreaks.PadEmptyLine(o);
  // Nothing but the text's line breaks was copied onto the line just ended.
  { cbreaks.LineIsEmpty() } -> std::same_as<bool>;
  // A line start is done; the line begins a line of the text, or goes on
  // with one that the breaks broke.
  breaks.StartLine(flag);
  { B::kPassesSpaces } -> std::convertible_to<bool>;
  breaks.BeginLine(p, p, flag);
  // Copies the line's characters that begin before halt.
  { breaks.CopyLine(cursor, p, flag, o) } -> std::same_as<Copied>;
} &&
    // kPassesSpaces: at a line start, passes over the spaces before halt at
    // which the breaks broke the line before; gives whether there were any.
    (!B::kPassesSpaces || requires(const B& cbreaks, const typename Text::In*& cursor, const typename Text::In* halt) {
      { cbreaks.PassSpaces(cursor, halt) } -> std::same_as<bool>;
    });

// Where the CR at p ends: after the LF that it takes with it, if one
// follows, or after the whole character when the form's character at p is a
// line break itself. `lineBreak` tells whether it was one, or a CR alone.
template <TextForm Text>
const typename Text::In* PastCarriageReturn(const Text& text, const typename Text::In* p,
                                            const typename Text::In* stop, uint8_t info, bool& lineBreak) {
  text.Skip(p);
  lineBreak = info & kUnitLineBreak;
  if (!lineBreak && p < stop && text.IsLineFeed(p)) {
    text.Skip(p);
    lineBreak = true;
  }
  return p;
}

// One output line, in the order the rules are applied:
//  1. a CR (and the LF after it) at the start of a line is absorbed into the
//     break that ended the previous line (at the very start of the text, by
//     the policy, a line break may instead stand for an empty line; by the
//     policy, a CR alone is instead kept as the line's first character);
//  2. a closing mark that would begin the line is hung on the previous line,
//     before that line's CR LF (which is therefore written late), when the
//     Breaks say so, unless, by the policy, a line break of the text came
//     before it; by the policy, a line break of the text right after it is
//     absorbed too;
//  3. the Breaks choose where the line ends and copy it;
//  4. a line that stops right after a high surrogate takes the low one too,
//     then ends with CR LF; by the policy, an empty last line does not.
template <bool kDropsEmptyLastLine, typename Text, typename Breaks>
Reshaper::Progress Reshaper::RunLines(Text& text, Breaks& breaks, const typename Text::In* in, size_t n,
                                      bool last, typename Text::Out* out, size_t room, size_t until) {
  static_assert(LineBreaks<Breaks, Text>, "where the lines end: see LineBreaks");
  using In = typename Text::In;
  const In* p = in;
  const In* const end = in + n;
  const In* const stop = text.Stop(in, end, last);
  // Characters that begin before `halt` are copied; the text ends only if
  // nothing halts the call before its end.
  const In* const halt = until < static_cast<size_t>(stop - in) ? in + until : stop;
  const bool ends = last && halt == stop;
  typename Text::Out* o = out;
  // A line start waits for the text it must see and the room it may fill.
  const auto mustWait = [&] {
    if (!last && static_cast<size_t>(end - p) < breaks.Reach()) return true;
    if constexpr (Breaks::kChecksRoom) return room - static_cast<size_t>(o - out) < breaks.LineRoom();
    return false;
  };

  for (;;) {
    if (phase_ == Phase::kDone) break;

    if (phase_ == Phase::kLineStart) {
      // Spaces at which the line before was broken, which the Breaks drop;
      // a line break of the text after them ends that line.
      if constexpr (Breaks::kPassesSpaces) breaks.PassSpaces(p, halt);
      if (p >= halt) {
        if (!ends) break;
        // The text ends with the line just ended.
        if (eolPending_ && !(kDropsEmptyLastLine && breaks.LineIsEmpty())) text.PutLineBreak(o);
        eolPending_ = false;
        phase_ = Phase::kDone;
        break;
      }
      if (mustWait()) break;

      uint8_t first = text.Info(p);
      bool afterBreak = false;
      bool textLine = !anyLine_;  // the line begins a line of the text
      if (first & kUnitCarriageReturn) {
        bool lineBreak;
        const In* const after = PastCarriageReturn(text, p, stop, first, lineBreak);
        // A file's CR alone is a character of the line it begins.
        if (lineBreak || !policy_.keepsLoneCr) {
          p = after;
          afterBreak = lineBreak;
          // Before the first line a line break is an empty line.
          if (lineBreak && !anyLine_ && policy_.keepsFirstBreak) {
            breaks.PadEmptyLine(o);
            text.PutLineBreak(o);
          }
          first = p < stop ? text.Info(p) : 0;
        }
      }
      // A file's mark that begins a line of its own text stays there: hanging
      // it would move the text's line break.
      const bool mayHang =
          !(afterBreak && policy_.keepsMarkAfterBreak) && !(Breaks::kPassesSpaces && markHungBeforeSpaces_);
      if (anyLine_ && mayHang && p < stop && breaks.Hangs(first)) {
        text.Copy(p, o);
        if constexpr (Breaks::kPassesSpaces) {
          // The line breaks after the mark: spaces after it are the
          // break's, and the line start goes on after them.
          if (breaks.PassSpaces(p, halt)) {
            markHungBeforeSpaces_ = true;
            continue;
          }
        }
        // The text's own line break right after the hung mark ends the same
        // line, rather than an empty one.
        const uint8_t next = policy_.endsLineAfterMark && p < stop ? text.Info(p) : 0;
        if (next & kUnitCarriageReturn) {
          bool lineBreak;
          const In* const after = PastCarriageReturn(text, p, stop, next, lineBreak);
          if (lineBreak) p = after;  // a CR alone stays a character of the next line
          textLine = lineBreak;
        }
      }
      if (eolPending_) {
        text.PutLineBreak(o);
        eolPending_ = false;
      }
      breaks.StartLine(textLine || afterBreak);
      if constexpr (Breaks::kPassesSpaces) markHungBeforeSpaces_ = false;
      phase_ = Phase::kLineBegin;
    } else if (phase_ == Phase::kLineBegin) {
      // A call that stopped here goes on as a line start does.
      if (p < halt && mustWait()) break;
    }

    if (phase_ == Phase::kLineBegin) {
      if (p >= halt) {
        if (!ends) break;
        // The line after the text's last line break, or after a mark hung on
        // its last line: by the policy, there is none.
        if (!kDropsEmptyLastLine) {
          breaks.PadEmptyLine(o);
          text.PutLineBreak(o);
        }
        phase_ = Phase::kDone;
        break;
      }
      breaks.BeginLine(p, stop, last);
      phase_ = Phase::kCopying;
    }

    if (phase_ == Phase::kCopying) {
      const Copied copied = breaks.CopyLine(p, halt, ends, o);
      if (copied == Copied::kGoesOn) break;
      if (copied == Copied::kAfterHighSurrogate) phase_ = Phase::kLineFull;
    }

    if (phase_ == Phase::kLineFull) {
      if (p >= halt && !ends) break;
      if (p < halt && (text.Info(p) & kUnitLowSurrogate)) text.Copy(p, o);
    }

    eolPending_ = true;
    anyLine_ = true;
    phase_ = Phase::kLineStart;
  }
  return {static_cast<size_t>(p - in), static_cast<size_t>(o - out)};
}

}  // namespace kamiori
