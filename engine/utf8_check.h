// The one check of UTF-8 input: how much of a block is whole, valid
// characters, and what is wrong with the first byte that is not. The rest of
// the tool then reads the checked bytes without checking them again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kamiori {

struct Utf8Check {
  // Bytes of whole, valid characters from the start.
  size_t valid;
  // What is wrong at in[valid]; null when nothing is, or when the block ends
  // in the first bytes of a character that the next block may complete.
  const char* problem;
};

// Checks in[0, n). Without `last`, a character cut short by the end of the
// block is no fault: `valid` stops before it, and at most 3 bytes are left.
// With `last` it is one.
Utf8Check CheckUtf8(const uint8_t* in, size_t n, bool last);

}  // namespace kamiori
