// What the sixteen-byte copy loops of the byte forms share: a run of plain
// characters found in sixteen bytes, and the vector helpers to find it.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kamiori {

#if defined(__SSE2__)
struct PlainRun {
  uint32_t bytes;  // 16 or more when whole, else where the characters taken end
  int32_t units;   // what they count on a line
  bool whole;
};

namespace plain_run_detail {

// Bits set in x, without relying on a popcount instruction that the baseline
// x86-64 does not have.
inline int32_t CountBits(uint32_t x) {
  x -= (x >> 1) & 0x55555555u;
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int32_t>((x * 0x01010101u) >> 24);
}

inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint8_t* o, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(o), bytes); }
inline uint32_t Mask(__m128i bytes) { return static_cast<uint32_t>(_mm_movemask_epi8(bytes)); }

// Bytes from `low` to `high`, as unsigned numbers.
inline __m128i InRange(__m128i v, uint8_t low, uint8_t high) {
  const __m128i shifted = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(low)));
  const __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
  return _mm_cmpeq_epi8(_mm_min_epu8(shifted, span), shifted);
}

}  // namespace plain_run_detail
#endif

}  // namespace kamiori
