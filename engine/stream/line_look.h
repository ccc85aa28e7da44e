// What --reflow reads of a line before it joins it to the one before, in one
// pass over its characters: whether the writer set it apart (a table row or
// code, a signature's separator), how it spaces Latin words beside Japanese
// letters, how wide it is, whether a wrapper could have broken it, and how
// wide the first unit of its text is, which a wrapper would have put on the
// line before had it fitted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/forms/text_form.h"
#include "engine/unicode/phrase_breaks.h"
#include "kamiori/paragraph_join.h"

namespace kamiori {

// A Japanese letter: kana (not the half-width ones, which join as narrow
// characters do) or a kanji, with the iteration and closing marks 々 〆.
constexpr bool IsJapaneseLetter(char32_t c) {
  return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309D && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FA) ||
         (c >= 0x30FC && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005 || c == 0x3006 ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Two spaces after one of these part sentences (as typewriters, groff and
// many writers set them), not the columns of a table.
constexpr bool EndsSentence(char32_t c) {
  switch (c) {
    case U'.': case U'!': case U'?': case U':': case U';': case U')': case U']': case U'"': case U'\'':
    case U'。': case U'．': case U'！': case U'？': case U'）': case U'」': case U'』':
      return true;
    default:
      return false;
  }
}

// What the join asks of a character, a bit each.
enum JoinClass : uint8_t {
  kJoinNarrow = 0x01,       // neither East Asian Wide nor Fullwidth: joins with a space beside another
  kJoinJapanese = 0x02,     // IsJapaneseLetter
  kJoinSentenceEnd = 0x04,  // EndsSentence
  kJoinWord = 0x08,         // of a word: a run of them is one unit (kLineNarrow)
  kJoinNoStart = 0x10,      // no line begins with it, or it joins the cluster before (kinsoku, grapheme)
  kJoinNoEnd = 0x20,        // no line ends with it (an opening bracket)
  kJoinSpace = 0x40,        // an ASCII space or a tab
  kJoinTab = 0x80,
};

// The classes of the Basic Multilingual Plane for the kinsoku of JIS X 4051
// or the window's, in columns or another measure; made once each.
const uint8_t* JoinClasses(bool jis, bool columns);
// Those of a character beyond it.
uint8_t JoinClassBeyond(char32_t code);

// What a line looks like to the join, from its first byte.
struct LineLook {
  bool decided = false;  // false: the input ended (not for good) before the line was read far enough
  bool tableRow = false;  // a run of two spaces or more (but after a sentence), or a tab, between its characters
  bool separator = false;  // `--`, alone or with one space: a signature follows
  bool capped = false;     // longer than kLineLookBytes: read that far, and its end not known
  bool breakable = false;  // its text has a place where a wrapper could have broken it
  int32_t width = 0;       // by the measure, from its first character to its last other than a space
  int32_t firstUnit = 0;   // the first unit of its text (JoinLineWidths::FirstUnit)
  char32_t firstCode = 0;  // the first character of its text; 0 for none
  char32_t lastCode = 0;   // the last character other than a space; 0 for none
  uint32_t length = 0;     // elements before its line break (without capped)
  uint32_t breakLength = 0;  // its line break's; 0 at the text's end
  EdgeCounts edges;        // where it puts a narrow character beside a Japanese letter
};

// The first characters of a line's text, from which its first unit is
// measured once the line is read.
inline constexpr uint32_t kUnitLookChars = 32;

// The widths and places that the line reader asks of each character.
struct LineLookTables {
  const uint8_t* classes;   // JoinClasses
  const uint8_t* widths;    // PlaneZeroWidths
  const Policy* measure;
  bool phrases;
  int32_t Width(char32_t code) const;
};

namespace line_look_detail {

// A line may break between two characters of its text that are not spaces:
// not inside a word, not before a mark that begins no line or joins a
// cluster, not after an opening bracket.
constexpr bool MayBreakBetween(uint8_t before, uint8_t after) {
  return !(before & after & kJoinWord) && !(after & kJoinNoStart) && !(before & kJoinNoEnd);
}

// The width of the first unit of a text that begins with codes[0 .. count):
// up to the first place where a line may end, at spaces, where
// MayBreakBetween allows and, with phrases, at a phrase boundary or a word's
// edge too. A text with no such place among them is as wide as they are.
int32_t FirstUnit(const char32_t* codes, const uint8_t* classes, const int32_t* widths, uint32_t count,
                  bool phrases);

}  // namespace line_look_detail

// Reads the line that begins at p, whose text (after its prefix and list
// marker) begins at `text`, up to its line break or kLineLookBytes.
template <typename Form>
LineLook LookAtLine(const Form& form, const LineLookTables& tables, const uint8_t* p, const uint8_t* text,
                    const uint8_t* end, bool last) {
  using namespace line_look_detail;
  LineLook look;
  // A character that the form keeps back (cut, or a CR whose LF is to
  // come) waits for more of the input.
  const uint8_t* const safe = Form::Stop(p, end, last);
  const bool capped = safe - p > static_cast<ptrdiff_t>(kLineLookBytes);
  const uint8_t* const stop = capped ? p + kLineLookBytes : safe;
  const uint8_t* const classes = tables.classes;
  const uint8_t* const widths = tables.widths;
  int32_t width = 0, widthToLast = 0;
  uint8_t before = 0;   // the class of the last character other than a space; 0 before the first
  uint32_t spaces = 0;  // spaces and tabs since then
  uint8_t spaceBits = 0;  // theirs together
  uint32_t count = 0;   // characters of the text read
  char32_t unitCodes[kUnitLookChars];
  uint8_t unitClasses[kUnitLookChars];
  int32_t unitWidths[kUnitLookChars];
  bool atBreak = false;
  const uint8_t* q = p;
  // The prefix counts toward the width alone.
  while (q < text && q < stop) {
    const PlanChar c = form.Scan(q, end);
    if (c.lineBreak) break;
    width += tables.Width(c.code);
    if (c.code != U' ') widthToLast = width;
    q += c.length;
  }
  for (; q < stop;) {
    const PlanChar c = form.Scan(q, end);
    if (c.lineBreak) {
      atBreak = true;
      look.breakLength = c.length;
      break;
    }
    q += c.length;
    const uint8_t cls = c.code < 0x10000 ? classes[c.code] : JoinClassBeyond(c.code);
    const int32_t w = c.code < 0x10000 ? widths[c.code] : tables.Width(c.code);
    width += w;
    if (count < kUnitLookChars) {
      unitCodes[count] = c.code;
      unitClasses[count] = cls;
      unitWidths[count] = w;
    }
    ++count;
    if (cls & kJoinSpace) {
      ++spaces;
      spaceBits |= cls;
      continue;
    }
    widthToLast = width;
    if (count == 1) look.firstCode = c.code;
    if (before != 0) {
      if (spaces != 0) {
        look.breakable = true;
        if ((spaceBits & kJoinTab) || (spaces >= 2 && !(before & kJoinSentenceEnd))) look.tableRow = true;
      } else if (MayBreakBetween(before, cls)) {
        look.breakable = true;
      }
      // A narrow character beside a Japanese letter, either way round.
      const bool edge = ((before & kJoinJapanese) && (cls & kJoinNarrow)) ||
                        ((before & kJoinNarrow) && (cls & kJoinJapanese));
      if (edge) ++(spaces != 0 ? look.edges.spaced : look.edges.unspaced);
    }
    look.lastCode = c.code;
    before = cls;
    spaces = 0;
    spaceBits = 0;
  }
  // A line that the input cuts short waits for more, but at the text's end;
  // one that kLineLookBytes cuts is read as far as that.
  if (!atBreak && !capped && !last) return look;
  look.decided = true;
  look.capped = capped && !atBreak;
  look.length = static_cast<uint32_t>(q - p);
  look.width = widthToLast;
  look.separator = !look.capped && count >= 2 && count <= 3 && unitCodes[0] == U'-' && unitCodes[1] == U'-' &&
                   (count == 2 || unitCodes[2] == U' ');
  const uint32_t held = count < kUnitLookChars ? count : kUnitLookChars;
  look.firstUnit = FirstUnit(unitCodes, unitClasses, unitWidths, held, tables.phrases);
  return look;
}

}  // namespace kamiori
