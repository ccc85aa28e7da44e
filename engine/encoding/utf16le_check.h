// The one check of UTF-16LE input: every surrogate in a pair, and whole
// units only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kamiori/text_check.h"

namespace kamiori {

// Checks in[0, n), where in[0] begins a unit. Without `last`, a high
// surrogate or an odd byte at the end of the block is no fault: `valid`
// stops before it, and at most 3 bytes are left. With `last` each is one.
TextCheck CheckUtf16le(const uint8_t* in, size_t n, bool last);

}  // namespace kamiori
