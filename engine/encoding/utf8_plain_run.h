// Sixteen bytes at a time for the UTF-8 form's copy loop. Inside a line most
// characters need nothing but counting: one unit, or two when double-byte.
// Finding how many of them surely fit with a few vector compares and one
// table lookup per non-ASCII character spares the loop a branch per
// character, which mixed kana and ASCII would mispredict at every change.
#pragma once

#include <cstdint>

#include "engine/encoding/plain_run.h"
#include "engine/encoding/unit_info.h"

namespace kamiori {

#if defined(__SSE2__)
constexpr bool kHasPlainRuns = true;

namespace plain_run_detail {

// For each of 8 positions, the code point of a three-byte form that would
// begin there: lead, second and third bytes each widened to 16 bits.
inline __m128i ThreeByteCodePoints(__m128i lead, __m128i second, __m128i third) {
  const __m128i low6 = _mm_set1_epi16(0x3F);
  return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(lead, _mm_set1_epi16(0x0F)), 12),
                      _mm_or_si128(_mm_slli_epi16(_mm_and_si128(second, low6), 6), _mm_and_si128(third, low6)));
}

}  // namespace plain_run_detail

// The plain characters (ASCII but LF and CR, and the three-byte forms) that
// begin in p[0, 16), in order and before any other character, as many as
// count at most `budget` units together: with `info`, the unit table, a
// character counts 2 when double-byte, else 1. `whole`: every character that
// begins there was taken (the last one may end as far as p + 18); otherwise
// `bytes` is where the first one not taken begins. The bytes must be checked
// UTF-8; p[0, 18) is read.
inline PlainRun FindPlainRun(const uint8_t* p, const uint8_t* info, int32_t budget) {
  using namespace plain_run_detail;
  const __m128i v = Load(p);
  const __m128i zero = _mm_setzero_si128();
  // LF, CR, and the leads of the two- and four-byte forms.
  const __m128i stop = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))),
      _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xE0))),
                                  _mm_set1_epi8(static_cast<char>(0xC0))),
                   _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(0xF0))), v)));
  const uint32_t stops = Mask(stop);
  // As signed numbers, continuation bytes 80..BF are the ones below C0.
  const uint32_t starts = ~Mask(_mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(0xC0)))) & 0xFFFFu;
  // Without a stop, non-ASCII starts are three-byte leads: at most six.
  uint32_t leads = starts & Mask(v);

  // Their code points, computed at every position; index 16 is a dummy
  // whose unit is single-byte, so the lookups below need no branch.
  alignas(16) uint16_t codePoints[17];
  const __m128i second = Load(p + 1), third = Load(p + 2);
  _mm_store_si128(reinterpret_cast<__m128i*>(codePoints),
                  ThreeByteCodePoints(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(second, zero),
                                      _mm_unpacklo_epi8(third, zero)));
  _mm_store_si128(reinterpret_cast<__m128i*>(codePoints + 8),
                  ThreeByteCodePoints(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(second, zero),
                                      _mm_unpackhi_epi8(third, zero)));
  codePoints[16] = 0;
  if (stops == 0) {
    int32_t doubleBytes = 0;
    for (int k = 0; k < 6; ++k) {
      doubleBytes += info[codePoints[__builtin_ctz(leads | 0x10000u)]] & kUnitDoubleByte;
      leads &= leads - 1;
    }
    const int32_t units = CountBits(starts) + doubleBytes;
    if (units <= budget) return {16, units, true};
  }
  // A stop, or the line fills up within these bytes: take what fits, in order.
  int32_t taken = 0;
  for (uint32_t m = starts;; m &= m - 1) {
    const int i = __builtin_ctz(m);
    if (stops >> i & 1) return {static_cast<uint32_t>(i), taken, false};
    // No branch between ASCII and the rest, which mixed text would
    // mispredict: ASCII looks up a code point it does not use.
    const int32_t width = 1 + (info[codePoints[i]] & kUnitDoubleByte & (0 - (p[i] >> 7)));
    if (taken + width > budget) return {static_cast<uint32_t>(i), taken, false};
    taken += width;
  }
}
#else
constexpr bool kHasPlainRuns = false;
#endif

}  // namespace kamiori
