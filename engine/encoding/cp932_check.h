// The one check of code page 932 input: the byte sequences that Windows'
// MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, ...) accepts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kamiori/text_check.h"

namespace kamiori {

// Checks in[0, n). Without `last`, a lead byte at the end of the block is no
// fault: `valid` stops before it, and at most 1 byte is left. With `last` it
// is one.
TextCheck CheckCp932(const uint8_t* in, size_t n, bool last);

}  // namespace kamiori
