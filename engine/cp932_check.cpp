#include "engine/cp932_check.h"

#include "engine/cp932.h"

namespace kamiori {

TextCheck CheckCp932(const uint8_t* in, size_t n, bool last) {
  size_t i = 0;
  while (i < n) {
    const uint8_t b = in[i];
    if (b < 0x80) {
      ++i;
    } else if (!cp932::IsLeadByte(b)) {
      if (cp932::DecodeSingle(b) < 0) return {i, "byte that code page 932 does not define"};
      ++i;
    } else if (i + 1 == n) {
      return {i, last ? "CP932 lead byte cut short by the end of the input" : nullptr};
    } else {
      if (cp932::DecodeDouble(b, in[i + 1]) < 0) return {i, "CP932 lead byte without a valid trail byte"};
      i += 2;
    }
  }
  return {i, nullptr};
}

}  // namespace kamiori
