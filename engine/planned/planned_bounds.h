// Bounds of the planned lines (Policy::PlansLines): each line is chosen
// whole, looking a bounded way ahead, so that a text in pieces of any size
// gives the same result as the whole text.
#pragma once

#include <cstddef>
#include <cstdint>


namespace kamiori {

// Units that one line may hold before its break is chosen: many more than
// the width allows, except for characters that take no width (joining marks
// in columns) and for one grapheme cluster wider than the line, which stands
// alone on it: a run of those, or a cluster longer than this (a base with
// hundreds of marks), the line cuts at this bound.
constexpr size_t PlannedLineUnits(int32_t width) { return 4 * static_cast<size_t>(width) + 8; }

// Units a line start must see: the line, the rest of a word that the width
// cuts (as long as the width decides whether it fits), a mark that hangs and
// the line break after it; or the phrase model's look-ahead past the first
// character that does not fit (three characters of up to two units).
constexpr size_t PlannedReach(int32_t width) { return PlannedLineUnits(width) + static_cast<size_t>(width) + 8; }
static_assert(PlannedReach(1) - PlannedLineUnits(1) >= 2 + 3 * 2, "the phrase model's look-ahead");

// Output units of one line at most: its units and a hung mark, padding, CR LF.
constexpr size_t PlannedLineRoom(int32_t width) { return PlannedLineUnits(width) + 2 + static_cast<size_t>(width) + 2; }

}  // namespace kamiori
