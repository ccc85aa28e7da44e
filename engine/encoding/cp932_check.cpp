#include "engine/encoding/cp932_check.h"

#include <cstring>

#include "engine/encoding/cp932_plain_run.h"
#include "engine/encoding/cp932_tables.h"

namespace kamiori {

// The re-breaking form's tables say it: a valid single byte decodes to a
// unit (never U+0000, but for the byte 00 itself, which is ASCII), a valid
// pair has its bit.
TextCheck CheckCp932(const uint8_t* in, size_t n, bool last) {
  const Cp932CharInfo& info = Cp932Info();
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time (seventeen when a lead byte comes last): every
  // single byte is valid but A0 and FD..FF, and each pair is looked up. A
  // block with one of those single bytes is left to the byte loop, which
  // says which byte is wrong first.
  using namespace plain_run_detail;
  while (n - i >= 17) {
    const __m128i v = Load(in + i);
    const uint32_t leads = LeadBytes(LeadValues(v));
    const uint32_t starts = ~(leads << 1) & 0xFFFF;
    const __m128i undefined = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xA0))),
                                           _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(0xFD))), v));
    if (Mask(undefined) & starts & ~leads) break;
    // The pairs' bits together: one test for the block.
    uint8_t valid = Cp932CharInfo::kValidPair;
    for (uint32_t m = leads; m != 0; m &= m - 1) {
      valid &= info.pair[Cp932CharInfo::PairIndex(in + i + static_cast<unsigned>(__builtin_ctz(m)))];
    }
    if (!valid) break;
    i += 16 + (leads >> 15);
  }
#endif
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
      if (!(info.pair[Cp932CharInfo::PairIndex(in + i)] & Cp932CharInfo::kValidPair)) {
        return {i, "CP932 lead byte without a valid trail byte"};
      }
      i += 2;
    }
  }
  return {i, nullptr};
}

}  // namespace kamiori
