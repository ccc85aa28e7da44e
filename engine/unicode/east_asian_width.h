// Terminal columns of a character, from the East Asian Width of Unicode as
// ICU gives it (engine/unicode/east_asian_width_data.inc, made by tools/eawgen).
#pragma once

#include <cstdint>

namespace kamiori {

// 0 for marks that join the character before, format and control
// characters; 2 for wide and full-width characters, and for ambiguous ones
// when `ambiguousWide`; 1 otherwise.
int ColumnWidth(char32_t c, bool ambiguousWide);

// The same for every unit of the Basic Multilingual Plane, as a table of
// 65,536 entries.
const uint8_t* PlaneZeroColumnWidths(bool ambiguousWide);

}  // namespace kamiori
