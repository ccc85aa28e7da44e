// Bounds of the planned lines (Policy::PlansLines): each line is chosen
// whole, looking a bounded way ahead, so that a text in pieces of any size
// gives the same result as the whole text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/reshaper.h"

namespace kamiori {

// A character as the planned lines see it.
struct PlanChar {
  uint32_t length;  // elements of the form
  uint32_t units;   // UTF-16 units: 2 for a pair and for a line break (CR LF)
  char32_t code;    // the code point; a lone surrogate is its own unit
  bool lineBreak;   // a line break of the text
};

// The width of each unit of the Basic Multilingual Plane by the policy's
// measure.
const uint8_t* PlaneZeroWidths(const Policy& policy);

// The same for characters passed over before a line's break: none (they are
// not passed over) for CR, LF and the surrogates, and for those whose width,
// in columns, depends on the grapheme cluster they belong to. The bytes
// measures count every character of a cluster, and take the other widths as
// they are. A form passes over units while 1 <= width <= the width left:
// one unsigned comparison of width - 1.
const uint8_t* PlaneZeroSkipWidths(const Policy& policy);

// Plain characters that a form passed over at once (SkipPlain): where they
// end and their width by the measure.
struct Skipped {
  const uint8_t* to;
  int32_t width;
};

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
