// What a character counts on a line by each measure (Policy::measure): code
// page 932 bytes, UTF-8 bytes or terminal columns, as tables of the Basic
// Multilingual Plane made once a measure.
#pragma once

#include <cstdint>

#include "kamiori/policy.h"

namespace kamiori {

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

}  // namespace kamiori
