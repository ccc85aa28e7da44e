#include "kamiori/byte_encoding.h"

#include <cstring>

#include "engine/encoding/cp932_check.h"
#include "engine/encoding/utf16le_check.h"
#include "engine/encoding/utf8_check.h"

namespace kamiori {

TextCheck CheckText(ByteEncoding encoding, const uint8_t* in, size_t n, bool last) {
  switch (encoding) {
    case ByteEncoding::kCp932: return CheckCp932(in, n, last);
    case ByteEncoding::kUtf16le: return CheckUtf16le(in, n, last);
    case ByteEncoding::kUtf8: break;
  }
  return CheckUtf8(in, n, last);
}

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
  return at < to ? at + LineFeedBytes(encoding) : 0;
}

}  // namespace kamiori
