// The body of Reshaper::RunText: the reshaping rules, written once for every
// form a text may take. Include it only where a form is instantiated.
//
// A form is a class that tells the rules what a character is:
//   using In = ...; using Out = ...;      elements of the text and the result
//   size_t Reach(int32_t window)          elements that a line start must see:
//                                         a CR, its LF, a mark, a CR and its
//                                         LF after it, and `window` units of
//                                         the scan window
//   const In* Stop(const In* begin, const In* end, bool last)
//                                         the rules look at characters that
//                                         begin before it; a form whose
//                                         characters take several elements
//                                         keeps the last ones for the next call
//   uint8_t Info(const In* p)             the UnitFlag bits of the character
//                                         at p, without consuming it
//   uint8_t Copy(const In*& p, Out*& o)   copies it to the result and gives its
//                                         bits
//   static constexpr bool kPairsAreUnits  a surrogate pair is two characters
//   static constexpr bool kCopiesRuns     the form has CopyRuns:
//   void CopyRuns(const In*& p, const In* halt, Out*& o, int32_t& column, int32_t limit)
//                                         copies characters before halt that
//                                         rule 4 would copy and count in full
//                                         without ending the line, and none
//                                         that any other rule concerns: many
//                                         at a time, or none
//   void Skip(const In*& p)               passes over it
//   bool IsLineFeed(const In* p)          the LF that a CR at p - 1 takes with it
//   bool FollowsLineFeed(const In* p)     the character before p ends in an LF
//   void PutLineBreak(Out*& o)            the CR LF that ends a line
//   bool DoubleByteAhead(const In* p, const In* end, int32_t window)
//                                         a double-byte unit among the first
//                                         `window` units from p
#pragma once

#include "engine/reshaper.h"
#include "engine/unit_info.h"

namespace kamiori {

static_assert(kUnitDoubleByte == 1, "the copy loop adds the flag as a number");

// One output line, in the order the rules are applied:
//  1. a CR (and the LF after it) at the start of a line is absorbed into the
//     break that ended the previous line (at the very start of the text, by
//     the policy, a line break may instead stand for an empty line);
//     (by the policy, a CR alone is instead kept as the line's first
//     character);
//  2. a closing mark that would begin the line is hung on the previous line,
//     before that line's CR LF (which is therefore written late), unless, by
//     the policy, a line break of the text came before it; by the policy, a
//     line break of the text right after it is absorbed too;
//  3. the byte limit is the width, or width - 1 when a double-byte unit lies
//     in the scan window: the previous line's limit, or the width on the
//     first line;
//  4. characters are copied while the column is below the limit. A
//     double-byte unit counts 2 and is taken even when its turn comes on the
//     last byte, which ends the line; a copied CR leaves the column at -1 so
//     that its LF brings it back to 0: a line break inside a line costs
//     nothing and restarts the count;
//  5. a line that stops right after a high surrogate takes the low one too,
//     then ends with CR LF; by the policy, an empty last line does not.
template <typename Text>
Reshaper::Progress Reshaper::RunText(Text& text, const typename Text::In* in, size_t n,
                                     bool last, typename Text::Out* out, size_t until) {
  // Only a file's policy asks whether the last line is empty; the window's
  // lines do without the bookkeeping.
  if (policy_.dropsEmptyLastLine) return RunRules<true>(text, in, n, last, out, until);
  return RunRules<false>(text, in, n, last, out, until);
}

// Where the CR at p ends: after the LF that it takes with it, if one
// follows, or after the whole character when the form's character at p is a
// line break itself. `lineBreak` tells whether it was one, or a CR alone.
template <typename Text>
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

template <bool kKnowsEmptyLines, typename Text>
Reshaper::Progress Reshaper::RunRules(Text& text, const typename Text::In* in, size_t n,
                                      bool last, typename Text::Out* out, size_t until) {
  using In = typename Text::In;
  const In* p = in;
  const In* const end = in + n;
  const In* const stop = text.Stop(in, end, last);
  // Characters that begin before `halt` are copied; the text ends only if
  // nothing halts the call before its end.
  const In* const halt = until < static_cast<size_t>(stop - in) ? in + until : stop;
  const bool ends = last && halt == stop;
  typename Text::Out* o = out;

  for (;;) {
    if (phase_ == Phase::kDone) break;

    if (phase_ == Phase::kLineStart) {
      if (p >= halt) {
        if (!ends) break;
        const bool emptyLastLine = kKnowsEmptyLines && column_ == 0 && lineEndsInBreak_;
        if (eolPending_ && !emptyLastLine) text.PutLineBreak(o);
        eolPending_ = false;
        phase_ = Phase::kDone;
        break;
      }
      const int32_t window = limit_ != 0 ? limit_ : width_;
      if (!last && static_cast<size_t>(end - p) < text.Reach(window)) break;

      uint8_t first = text.Info(p);
      bool afterBreak = false;
      if (first & kUnitCarriageReturn) {
        bool lineBreak;
        const In* const after = PastCarriageReturn(text, p, stop, first, lineBreak);
        // A file's CR alone is a character of the line it begins.
        if (lineBreak || !policy_.keepsLoneCr) {
          p = after;
          afterBreak = lineBreak;
          // Before the first line (no limit yet) a line break is an empty line.
          if (lineBreak && limit_ == 0 && policy_.keepsFirstBreak) text.PutLineBreak(o);
          first = p < stop ? text.Info(p) : 0;
        }
      }
      // A file's mark that begins a line of its own text stays there: hanging
      // it would move the text's line break.
      const bool mayHang = !(afterBreak && policy_.keepsMarkAfterBreak);
      if (anyLine_ && mayHang && (first & kUnitHangingMark)) {
        text.Copy(p, o);
        // The text's own line break right after the hung mark ends the same
        // line, rather than an empty one.
        const uint8_t next = policy_.endsLineAfterMark && p < stop ? text.Info(p) : 0;
        if (next & kUnitCarriageReturn) {
          bool lineBreak;
          const In* const after = PastCarriageReturn(text, p, stop, next, lineBreak);
          if (lineBreak) p = after;  // a CR alone stays a character of the next line
        }
      }
      if (eolPending_) {
        text.PutLineBreak(o);
        eolPending_ = false;
      }

      int32_t limit = 1;
      if (width_ >= 2) {
        limit = text.DoubleByteAhead(p, stop, window) ? width_ - 1 : width_;
      }
      limit_ = limit;
      column_ = 0;
      if constexpr (kKnowsEmptyLines) lineEndsInBreak_ = true;
      phase_ = Phase::kCopying;
    }

    if (phase_ == Phase::kCopying) {
      const int32_t limit = limit_;
      int32_t column = column_;
      [[maybe_unused]] const In* const from = p;
      uint8_t lastInfo = 0;
      while (column < limit && p < halt) {
        if constexpr (Text::kCopiesRuns) text.CopyRuns(p, halt, o, column, limit);
        const uint8_t info = text.Copy(p, o);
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
      column_ = column;
      // A line whose column is back at 0 after an LF holds nothing after its
      // last line break (a CR alone also costs nothing, so the column alone
      // cannot tell).
      if constexpr (kKnowsEmptyLines) {
        if (p != from) lineEndsInBreak_ = text.FollowsLineFeed(p);
      }
      if (column < limit) {
        if (!ends) break;  // the line goes on in the next chunk
      } else if (lastInfo & kUnitHighSurrogate) {
        phase_ = Phase::kLineFull;
      }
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
