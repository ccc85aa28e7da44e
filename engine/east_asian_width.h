// Terminal columns of a character, from the East Asian Width of Unicode as
// ICU gives it (engine/east_asian_width_data.inc, made by tools/eawgen).
#pragma once

namespace kamiori {

// 0 for marks that join the character before, format and control
// characters; 2 for wide and full-width characters, and for ambiguous ones
// when `ambiguousWide`; 1 otherwise.
int ColumnWidth(char32_t c, bool ambiguousWide);

}  // namespace kamiori
