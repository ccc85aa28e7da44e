// Sixteen bytes at a time for UTF-16LE measured in UTF-8 bytes: a unit's
// UTF-8 length follows from its value alone (1 below 80, 2 below 800, else
// 3), so eight units are counted with a few vector compares.
#pragma once

#include <cstdint>

#include "engine/plain_run.h"

namespace kamiori {

#if defined(__SSE2__)
// Passes over whole blocks of eight units from q, before end, that hold no
// LF, CR or surrogate and whose UTF-8 lengths fit into `budget` with `taken`
// before them; stops before the first block that does not.
inline void PassUtf16leByUtf8Lengths(const uint8_t*& q, const uint8_t* end, int32_t budget, int32_t& taken) {
  using namespace plain_run_detail;
  const __m128i lf = _mm_set1_epi16(0x0A);
  const __m128i cr = _mm_set1_epi16(0x0D);
  const __m128i top5 = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  const __m128i top9 = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (end - q >= 16) {
    const __m128i v = Load(q);
    const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)),
                                       _mm_cmpeq_epi16(_mm_and_si128(v, top5), surrogate));
    if (Mask(stops) != 0) return;
    // 3 each, one less below 800 and one less again below 80 (a true
    // compare is -1).
    const __m128i lengths = _mm_add_epi16(_mm_add_epi16(_mm_set1_epi16(3), _mm_cmpeq_epi16(_mm_and_si128(v, top5), zero)),
                                          _mm_cmpeq_epi16(_mm_and_si128(v, top9), zero));
    __m128i sum = _mm_madd_epi16(lengths, _mm_set1_epi16(1));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
    const int32_t width = _mm_cvtsi128_si32(sum);
    if (taken + width > budget) return;
    taken += width;
    q += 16;
  }
}
#endif

}  // namespace kamiori
