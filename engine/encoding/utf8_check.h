// The one check of UTF-8 input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kamiori/text_check.h"

namespace kamiori {

// Checks in[0, n). Without `last`, a character cut short by the end of the
// block is no fault: `valid` stops before it, and at most 3 bytes are left.
// With `last` it is one.
TextCheck CheckUtf8(const uint8_t* in, size_t n, bool last);

}  // namespace kamiori
