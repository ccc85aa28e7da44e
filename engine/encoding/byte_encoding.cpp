/*
 * Searches a block for a line feed in a given encoding: memchr finds each byte 0A, and for
 * UTF-16LE a match that is not a whole LF unit is skipped and the search resumes one byte later.
 */
#include "kamiori/byte_encoding.h"

#include <cstring>

namespace kamiori {

size_t FindLineFeed(ByteEncoding encoding, const uint8_t* in, size_t from, size_t to) {
  while (from < to) {
    const void* const found = std::memchr(in + from, '\n', to - from);
    if (!found) return to;
    const size_t at = static_cast<size_t>(static_cast<const uint8_t*>(found) - in);
    if (encoding != ByteEncoding::kUtf16le || (at % 2 == 0 && in[at + 1] == 0)) return at;
    from = at + 1;
  }
  return to;
}

size_t AfterLineFeed(ByteEncoding encoding, const uint8_t* in, size_t from, size_t to) {
  const size_t at = FindLineFeed(encoding, in, from, to);
  // A miss, reported as `to`, becomes 0 here, which no position after an LF can be.
  return at < to ? at + LineFeedBytes(encoding) : 0;
}

}  // namespace kamiori
