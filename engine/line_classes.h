// What the planned lines ask of a UTF-16 unit beyond its width: the sets of
// JIS X 4051 that may not begin or end a line, the marks that may hang, and
// the ASCII letters and digits that make words, and the units that a
// grapheme cluster rule concerns.
#pragma once

#include <cstdint>

namespace kamiori {

enum LineClass : uint8_t {
  kLineNoStartJis = 0x01,  // closing brackets, small kana, ー, 、。 and the like
  kLineNoEndJis = 0x02,    // opening brackets and quotes
  kLineHangsJis = 0x04,    // 、。，．,. ）): may hang past the width
  kLineWindowMark = 0x08,  // the window's hung marks 、。）,.): may not begin a line, may hang
  kLineWord = 0x10,        // A-Z a-z 0-9
  kLineGrapheme = 0x20,    // a grapheme class other than Other (GraphemeBreaker::PushOther)
};

// The table of 65,536 entries, indexed by unit.
const uint8_t* LineClasses();

}  // namespace kamiori
