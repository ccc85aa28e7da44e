#include "engine/cp932_check.h"

#include <cstring>

#include "engine/cp932_text.h"

namespace kamiori {

// The re-breaking form's tables say it: a valid single byte decodes to a
// unit, a valid pair to a unit that is never U+0000; what Windows refuses
// decodes to nothing (0, but for the byte 00 itself, which is ASCII).
TextCheck CheckCp932(const uint8_t* in, size_t n, bool last) {
  const Cp932CharInfo& info = Cp932Info();
  size_t i = 0;
  while (i < n) {
    const uint8_t b = in[i];
    if (b < 0x80) {
      // Eight ASCII bytes at a time: nearly all of a line's Latin text.
      uint64_t word;
      if (n - i >= 8 && (std::memcpy(&word, in + i, 8), (word & 0x8080808080808080u) == 0)) {
        i += 8;
      } else {
        ++i;
      }
    } else if (!(info.single[b] & Cp932CharInfo::kLeadByte)) {
      if (info.singleUnit[b] == 0) return {i, "byte that code page 932 does not define"};
      ++i;
    } else if (i + 1 == n) {
      return {i, last ? "CP932 lead byte cut short by the end of the input" : nullptr};
    } else {
      if (info.pairUnit[b << 8 | in[i + 1]] == 0) return {i, "CP932 lead byte without a valid trail byte"};
      i += 2;
    }
  }
  return {i, nullptr};
}

}  // namespace kamiori
