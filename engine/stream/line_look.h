// What --reflow reads of a line before it joins it to the one before: whether
// the writer set it apart (a table row or code, a signature's separator),
// and how the line spaces Latin words beside Japanese letters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/forms/text_form.h"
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

struct LineLook {
  bool decided = false;  // false: the input ended (not for good) before the line was read far enough
  bool tableRow = false;  // a run of two spaces or more (but after a sentence), or a tab, between its characters
  bool separator = false;  // `--`, alone or with one space: a signature follows
};

// Reads the line whose text (after its prefix and list marker) begins at
// p, up to its line break or kLineLookBytes, and adds its edges to `edges`
// once it is decided. `narrow`: whether a character is narrow (a Latin
// letter, a digit, ASCII punctuation and the like).
template <typename Form, typename Narrow>
LineLook LookAtLine(const Form& form, const uint8_t* p, const uint8_t* end, bool last, Narrow narrow,
                    EdgeCounts& edges) {
  LineLook look;
  // A character that the form keeps back (cut, or a CR whose LF is to
  // come) waits for more of the input.
  const uint8_t* const safe = Form::Stop(p, end, last);
  const bool capped = safe - p > static_cast<ptrdiff_t>(kLineLookBytes);
  const uint8_t* const stop = capped ? p + kLineLookBytes : safe;
  EdgeCounts found;
  char32_t before = 0;  // the last character other than a space or a tab; 0 before the first
  uint32_t spaces = 0;  // spaces since then
  bool tab = false;     // and a tab among them
  uint32_t count = 0;   // characters read
  char32_t first[3] = {};
  bool atBreak = false;
  for (const uint8_t* q = p; q < stop;) {
    const PlanChar c = form.Scan(q, end);
    if (c.lineBreak) {
      atBreak = true;
      break;
    }
    if (count < 3) first[count] = c.code;
    ++count;
    q += c.length;
    if (c.code == U' ' || c.code == U'\t') {
      ++spaces;
      tab = tab || c.code == U'\t';
      continue;
    }
    if (before != 0) {
      if (tab || (spaces >= 2 && !EndsSentence(before))) look.tableRow = true;
      const bool edge = (IsJapaneseLetter(before) && narrow(c.code)) || (narrow(before) && IsJapaneseLetter(c.code));
      if (edge) ++(spaces != 0 ? found.spaced : found.unspaced);
    }
    before = c.code;
    spaces = 0;
    tab = false;
  }
  // A line that the input cuts short waits for more, but at the text's end;
  // one that kLineLookBytes cuts is read as far as that.
  if (!atBreak && !capped && !last) return look;
  look.decided = true;
  look.separator = (atBreak || !capped) && first[0] == U'-' && first[1] == U'-' &&
                   (count == 2 || (count == 3 && first[2] == U' '));
  edges.spaced += found.spaced;
  edges.unspaced += found.unspaced;
  return look;
}

}  // namespace kamiori
