// What the planned lines ask of a UTF-16 unit beyond its width, by the rules
// a policy asks for: which units may not begin or end a line, which marks may
// hang, which make words, which look at their neighbours, and the rare units
// that the planner's loop looks at closely.
#pragma once

#include <cstdint>

namespace kamiori {

enum LineClass : uint8_t {
  // Never begins a line: with --kinsoku jis the JIS X 4051 set (closing
  // brackets, small kana, ー, 、。, hyphens and the like); else the window's
  // hung marks 、。）,.), and with words the closing brackets and quotes too.
  kLineNoStart = 0x01,
  // Never ends a line: opening brackets and quotes (jis, or words).
  kLineNoEnd = 0x02,
  // May hang past the width: 、。，．,.）) with jis, the window's marks else.
  kLineHangs = 0x04,
  // A narrow character, of which a run without a space is one word (words):
  // ASCII letters, digits and punctuation, and Latin letters.
  kLineNarrow = 0x08,
  // A grapheme class other than Other (GraphemeBreaker::PushOther), or, in
  // the table for columns, no columns: the others take one unit and a
  // column or byte or more.
  kLineRare = 0x10,
  // An ASCII space (jis, or words): with words a break drops it.
  kLineSpace = 0x20,
  // A straight quote " ' (jis, or words): opening after a space or at a
  // line's start, closing elsewhere.
  kLineQuote = 0x40,
  // … ‥ — ―: never apart from the same one beside it (jis).
  kLineInseparable = 0x80,
};

// The table of 65,536 entries, indexed by unit, for the kinsoku of JIS X
// 4051 or the window's, with words or without, for the measure in terminal
// columns or another. Made once each.
const uint8_t* LineClasses(bool jis, bool words, bool columns);

}  // namespace kamiori
