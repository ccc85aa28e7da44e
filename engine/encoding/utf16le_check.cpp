/*
 * Walks the block one character at a time, with a sixteen-byte shortcut under SSE2, and stops at
 * the first fault or unfinished character, giving its offset.
 */
#include "engine/encoding/utf16le_check.h"

#include "engine/encoding/utf.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kamiori {

TextCheck CheckUtf16le(const uint8_t* in, size_t n, bool last) {
  size_t i = 0;
  while (n - i >= 2) {
#if defined(__SSE2__)
    // Eight units at a time while none of them is a surrogate, whose high
    // byte is D8..DF: nearly all text.
    if (n - i >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const __m128i surrogate = _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xF8))),
                                               _mm_set1_epi8(static_cast<char>(0xD8)));
      // Units are little-endian, so high bytes sit at odd offsets; 0xAAAA drops the low ones, as
      // in U+00D8, stored D8 00.
      if ((_mm_movemask_epi8(surrogate) & 0xAAAA) == 0) {
        i += 16;
        continue;
      }
    }
#endif
    const unsigned unit = in[i] | in[i + 1] << 8;
    if (!utf::IsSurrogate(unit)) {
      i += 2;
      continue;
    }
    // A paired low surrogate is passed over with its high one, so one met here stands alone.
    if (utf::IsLowSurrogate(unit)) return {i, "UTF-16 low surrogate without a high one"};
    if (n - i < 4) return {i, last ? "UTF-16 high surrogate cut short by the end of the input" : nullptr};
    const unsigned low = in[i + 2] | in[i + 3] << 8;
    if (!utf::IsLowSurrogate(low)) return {i, "UTF-16 high surrogate without a low one"};
    i += 4;
  }
  if (last && n - i == 1) return {i, "odd number of bytes in UTF-16 input"};
  return {i, nullptr};
}

}  // namespace kamiori
