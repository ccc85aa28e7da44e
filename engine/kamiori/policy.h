// What the rules are asked to do: the width's bounds and the Policy, which
// says how a text's own lines are treated and which rules beyond the
// window's apply.
#pragma once

#include <cstdint>

namespace kamiori {

constexpr int32_t kMinWidth = 1;
constexpr int32_t kMaxWidth = 16383;

constexpr bool IsValidWidth(long long width) {
  return width >= kMinWidth && width <= kMaxWidth;
}

// Where a line may end beyond the window's rules: the window's six hung marks
// only, or the sets of JIS X 4051.
enum class Kinsoku : uint8_t { kWindow, kJis };
// What the width counts: code page 932 bytes, UTF-8 bytes or terminal columns.
enum class Measure : uint8_t { kCp932, kUtf8, kColumns };

// How the rules treat the text's own lines. The window re-breaks the text
// of a box: a line break at its very start is taken as the end of a line
// before it, the result always ends with a line break of its own, and a
// line break right after a mark hung on a full line makes an empty line. A
// file keeps every line it has and adds none: a break at its start is an
// empty line, the break that ends its last line is not written again when
// that line is empty (the text ended with a line break, or with a mark hung
// on its last line), and a break right after a hung mark ends that line. A
// file's text is never changed: a mark that begins one of its lines stays
// there, and a CR alone is a character wherever it stands.
//
// The rest are rules of the command line beyond the window's. Any of them
// makes each line planned whole, with the text's line breaks as hard ends
// (engine/rules/planned_breaks.h).
struct Policy {
  bool keepsFirstBreak = false;
  bool dropsEmptyLastLine = false;
  bool endsLineAfterMark = false;
  bool keepsMarkAfterBreak = false;
  bool keepsLoneCr = false;
  bool fit = false;      // no line wider than the width: nothing hangs
  Kinsoku kinsoku = Kinsoku::kWindow;
  // Lines end where words and brackets allow: no break inside a word (a run
  // of narrow characters: Latin letters, digits, ASCII punctuation) that fits
  // on a line, none after an opening bracket or before a closing one, and
  // the spaces at a break dropped.
  bool words = false;
  char16_t pad = 0;      // not 0: every line filled to the width with it; implies fit
  Measure measure = Measure::kCp932;
  bool ambiguousWide = false;  // columns: East Asian Ambiguous counts two
  bool phrases = false;  // lines end between phrases of Japanese (engine/unicode/phrase_breaks.h); implies words
  // A line that goes on with a text line begins with that line's prefix:
  // its quote marks and indentation, then spaces as wide as its list marker
  // (engine/planned/line_prefix.h). The prefix counts toward the width.
  bool indent = false;

  bool PlansLines() const {
    return fit || kinsoku != Kinsoku::kWindow || words || pad != 0 || measure != Measure::kCp932 || phrases ||
           indent;
  }
  bool Fits() const { return fit || pad != 0; }
  // With words, the ASCII spaces at which a line is broken are dropped: no
  // line ends or begins with them, but the text's own line ends keep theirs.
  bool Words() const { return words || phrases; }

  bool operator==(const Policy&) const = default;
};

// The window's rules.
constexpr Policy kBoxPolicy{};
// Every line of a file kept, none added.
constexpr Policy kFilePolicy{true, true, true, true, true};

}  // namespace kamiori
