// What the planned lines ask of a UTF-16 unit beyond its width: the sets of
// JIS X 4051 that may not begin or end a line, the marks that may hang, and
// the ASCII letters and digits that make words, and the rare units that
// the planner's loop looks at closely.
#pragma once

#include <cstdint>

namespace kamiori {

enum LineClass : uint8_t {
  kLineNoStartJis = 0x01,  // closing brackets, small kana, ー, 、。 and the like
  kLineNoEndJis = 0x02,    // opening brackets and quotes
  kLineHangsJis = 0x04,    // 、。，．,. ）): may hang past the width
  kLineWindowMark = 0x08,  // the window's hung marks 、。）,.): may not begin a line, may hang
  kLineWord = 0x10,        // A-Z a-z 0-9
  // A grapheme class other than Other (GraphemeBreaker::PushOther), or, in
  // the table for columns, no columns: the others take one unit and a
  // column or byte or more.
  kLineRare = 0x20,
};

// The table of 65,536 entries, indexed by unit; `columns`: for the
// measure in terminal columns.
const uint8_t* LineClasses(bool columns = false);

}  // namespace kamiori
