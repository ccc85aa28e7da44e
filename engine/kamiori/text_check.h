// What the one check of a text encoding finds in a block of input: how much
// of it is whole, valid characters, and what is wrong with the first byte
// that is not. The rest of the tool then reads the checked bytes without
// checking them again.
#pragma once

#include <cstddef>

namespace kamiori {

struct TextCheck {
  // Bytes of whole, valid characters from the start.
  size_t valid;
  // What is wrong at in[valid]; null when nothing is, or when the block ends
  // in the first bytes of a character that the next block may complete.
  const char* problem;
};

}  // namespace kamiori
