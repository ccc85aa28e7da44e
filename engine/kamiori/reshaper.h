// The reshaping rules, in one place. A Reshaper re-breaks a text of any
// length into lines of at most `width` code page 932 bytes, each ended by
// CR LF, keeping the text's own line breaks and hanging closing marks on the
// previous line. It can take the whole text in one call or in chunks of any
// size; the output is the same either way. It allocates nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kamiori/policy.h"

namespace kamiori {

// Room that a call to Reshaper::Run needs at `out` for `n` input units: a
// line consumes at least one unit and adds at most a CR LF, and the line
// break held over from an earlier call may come on top. It is also enough
// for ReshapeRange, whose prefix and tail are copied as they are.
constexpr size_t MaxOutputUnits(size_t n) { return 3 * n + 2; }

// Planned lines by phrases: the last code points of the text's line before a
// line start (up to the phrase model's look-behind), which the model reads
// to decide the boundaries near it. Empty after a line break of the text.
struct PhraseContext {
  std::array<char32_t, 3> codes{};
  uint8_t size = 0;

  bool operator==(const PhraseContext& other) const {
    if (size != other.size) return false;
    for (uint8_t i = 0; i < size; ++i) {
      if (codes[i] != other.codes[i]) return false;
    }
    return true;
  }
};

// Characters of a text line that its prefix and list marker may take
// (engine/planned/line_prefix.h).
constexpr uint32_t kLinePrefixChars = 64;

// Elements after a line start that ReadLinePrefix may need to decide, for a
// form of elements of type In: the characters of a prefix and a marker take
// at most three bytes (UTF-8) or one unit each; the one after them is read
// where it begins a form's held-back elements (at most three) before the
// end.
template <typename In>
constexpr size_t LinePrefixReach() {
  return sizeof(In) == 1 ? 3 * size_t{kLinePrefixChars} + 4 : size_t{kLinePrefixChars} + 2;
}

// Planned lines with Policy::indent: what the lines that go on with a text
// line begin with. The prefix's bytes are the text's own, in its form; the
// widest is UTF-8 (three bytes a quote mark).
struct ContinuedPrefix {
  std::array<uint8_t, 3 * kLinePrefixChars> bytes{};
  uint16_t size = 0;    // bytes
  uint16_t spaces = 0;  // ASCII spaces after them: a list item's hanging indent
  int32_t width = 0;    // of both, by the measure; 0 when lines go on with nothing

  bool operator==(const ContinuedPrefix& other) const {
    return size == other.size && spaces == other.spaces && width == other.width &&
           std::equal(bytes.begin(), bytes.begin() + size, other.bytes.begin());
  }
};

class Reshaper {
 public:
  // width: kMinWidth to kMaxWidth (checked by the callers).
  explicit Reshaper(int32_t width, Policy policy = kBoxPolicy);

  struct Progress {
    size_t consumed;  // input units used; the caller passes the rest again
    size_t written;   // units written at out
  };

  // Re-breaks units of the text from `in`, which holds the units not yet
  // consumed (those left over by the previous call first). `last` tells that
  // the text ends after in[n - 1]. Without `last`, the call stops where it
  // would need to see further than in[n - 1], and consumes at least
  // n - LookAhead() units. Writes no terminating zero.
  //
  // Planned lines (Policy::PlansLines) also stop before a line that might
  // not fit into the `room` units at out; `room` of at least LineRoom()
  // lets a call plan a line. Padding can make the result far longer than
  // MaxOutputUnits.
  Progress Run(const char16_t* in, size_t n, bool last, char16_t* out, size_t room = SIZE_MAX);

  // The same rules over another form of the text, which `text` describes
  // (a TextForm, engine/forms/text_form.h). With `until` below n it also stops before a
  // character that begins at or after in[until], though a line start may
  // take its CR, LF and mark at once (planned lines stop before a line that
  // begins there or after); the elements beyond serve as the look-ahead.
  template <typename Text>
  Progress RunText(Text& text, const typename Text::In* in, size_t n, bool last, typename Text::Out* out,
                   size_t room = SIZE_MAX, size_t until = SIZE_MAX);

  // Input units beyond its position that a call may need to see.
  size_t LookAhead() const;
  // Output units that one planned line may take; 0 for the window's rules.
  size_t LineRoom() const;
  // The same in elements of another form of the text.
  template <typename Text>
  size_t LookAheadOf() const;
  template <typename Text>
  size_t LineRoomOf() const;

  // True once a call with `last` has run: the text is finished.
  bool Finished() const { return phase_ == Phase::kDone; }

  // Where work on a text can be split: the state that a line break of the
  // text leaves inside a line, the column back at 0 on a line whose byte
  // limit is `limit`, after earlier lines (for planned lines, the start of a
  // line after earlier lines). The text after that line break
  // gives, from this state, the same result as it does in the whole text
  // wherever the whole text reaches it in an equal state.
  static Reshaper InsideLine(int32_t width, int32_t limit, Policy policy = kBoxPolicy);

  // The byte limit of the current line; 0 before the first.
  int32_t Limit() const { return limit_; }
  // The rules beyond the window's: each line planned whole.
  bool PlansLines() const { return policy_.PlansLines(); }

  bool operator==(const Reshaper&) const = default;

 private:
  // RunText with planned lines: made in a file of its own for the forms of
  // bytes (engine/rules/run_planned.h, engine/rules/planned_byte_forms.cpp),
  // so that the window's rules are compiled as they would be without them.
  template <typename Text>
  Progress RunPlanned(Text& text, const typename Text::In* in, size_t n, bool last, typename Text::Out* out,
                      size_t room, size_t until);
  template <bool kDropsEmptyLastLine, typename Text, typename Breaks>
  Progress RunLines(Text& text, Breaks& breaks, const typename Text::In* in, size_t n, bool last,
                    typename Text::Out* out, size_t room, size_t until);
  // Where each kind of line ends; they keep their state here.
  template <typename Text, bool kKnowsEmptyLines>
  friend class WindowBreaks;
  template <typename Text>
  friend class PlannedBreaks;

  // kLineBegin: the line start is done and its CR LF written; the line's
  // end is yet to be chosen.
  enum class Phase : uint8_t { kLineStart, kLineBegin, kCopying, kLineFull, kDone };

  int32_t width_;
  Policy policy_;
  int32_t limit_ = 0;   // byte limit of the current line; the next line's scan window
  int32_t column_ = 0;  // bytes counted on the current line
  bool lineEndsInBreak_ = true;  // nothing or a line break was copied last on the line
  bool anyLine_ = false;    // a line has been finished: marks may be hung
  bool eolPending_ = false; // the last line's CR LF is not written yet
  Phase phase_ = Phase::kLineStart;
  // Planned lines: the line begins inside a word (a run of narrow characters)
  // that a line before it cut; the mark that begins it hangs on the line
  // before.
  bool lineAfterWord_ = false;
  bool markHangs_ = false;
  PhraseContext phrases_;
  // Planned lines: the line begins a line of the text, whose prefix it
  // reads, rather than going on with one that a line before broke; what a
  // line that goes on begins with, which matters only then.
  struct TextLine {
    bool start = true;
    ContinuedPrefix prefix;
    bool operator==(const TextLine& other) const {
      return start == other.start && (start || prefix == other.prefix);
    }
  } textLine_;
  // Planned lines that drop the spaces at breaks: the line start hung a
  // mark and passed over spaces after it; it hangs nothing more.
  bool markHungBeforeSpaces_ = false;
};

// The whole text in one call; the result has no terminating zero.
std::u16string Reshape(std::u16string_view text, int32_t width, Policy policy = kBoxPolicy);

// Writes the result of the whole text at out, which has room for
// MaxOutputUnits(text size) units, and gives the units written. Not for a
// policy that pads.
size_t Reshape(std::u16string_view text, int32_t width, char16_t* out, Policy policy = kBoxPolicy);

// Units [start, end) of a text of `size` units, clamped to it. When it is
// empty, the whole text is re-broken instead.
struct ClampedRange {
  unsigned long long start;
  unsigned long long end;
  constexpr bool Empty() const { return end <= start; }
};
constexpr ClampedRange ClampRange(long long start, long long end, unsigned long long size) {
  const auto clamp = [size](long long at) {
    return at <= 0 ? 0ULL : static_cast<unsigned long long>(at) >= size ? size : static_cast<unsigned long long>(at);
  };
  return {clamp(start), clamp(end)};
}

// Re-breaks units [start, end) of the text and keeps the text before and
// after them: the prefix, CR LF, the re-broken range, then the tail on the
// line after the range's last line. The range is clamped to the text; when
// it is empty after clamping, the whole text is re-broken.
std::u16string ReshapeRange(std::u16string_view text, int32_t width,
                            long long start, long long end);

// The same, written at out, which has room for MaxOutputUnits(text size)
// units; gives the units written.
size_t ReshapeRange(std::u16string_view text, int32_t width, long long start,
                    long long end, char16_t* out);

}  // namespace kamiori
