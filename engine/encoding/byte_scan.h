// Scans of bytes for the few that matter to the rules (line breaks and
// spaces), sixteen at a time where SSE2 is there. In UTF-8 and code page 932
// neither an LF nor a CR is ever a byte of another character; in UTF-16LE
// they are units at even offsets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/encoding/plain_run.h"

namespace kamiori {

// The first LF or CR in [p, stop), or stop: sixteen bytes at a time, the
// last sixteen (read again where they overlap) when fewer are left.
inline const uint8_t* FindCrOrLf(const uint8_t* p, const uint8_t* stop) {
  const uint8_t* q = p;
#if defined(__SSE2__)
  using namespace plain_run_detail;
  const auto breaks = [](const uint8_t* at) {
    const __m128i v = Load(at);
    return Mask(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
  };
  if (stop - p >= 16) {
    for (; stop - q >= 16; q += 16) {
      if (const uint32_t found = breaks(q)) return q + __builtin_ctz(found);
    }
    if (q == stop) return stop;
    const uint32_t found = breaks(stop - 16) >> (16 - (stop - q));
    return found != 0 ? q + __builtin_ctz(found) : stop;
  }
#endif
  while (q < stop && *q != '\n' && *q != '\r') ++q;
  return q;
}

// The first element in [p, end) that may be an ASCII space, an LF or a CR:
// a byte (UTF-8, or code page 932, whose trail bytes begin at 40), or with
// `wide` a unit at an even offset from p (UTF-16LE). End, or where the last
// whole unit ends, when there is none.
inline const uint8_t* FindSpaceOrBreak(const uint8_t* p, const uint8_t* end, bool wide) {
#if defined(__SSE2__)
  using namespace plain_run_detail;
  const __m128i space = _mm_set1_epi8(' '), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; end - p >= 16; p += 16) {
    const __m128i v = Load(p);
    uint32_t found = Mask(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, lf)),
                                       _mm_cmpeq_epi8(v, cr)));
    // A unit's low byte, at an even offset, with a high byte of 0.
    if (wide) found &= Mask(_mm_cmpeq_epi8(v, _mm_setzero_si128())) >> 1 & 0x5555u;
    if (found != 0) return p + __builtin_ctz(found);
  }
#endif
  const auto candidate = [](uint8_t b) { return b == ' ' || b == '\n' || b == '\r'; };
  if (wide) {
    for (; end - p >= 2; p += 2) {
      if (candidate(p[0]) && p[1] == 0) return p;
    }
    return p;
  }
  for (; p < end; ++p) {
    if (candidate(*p)) return p;
  }
  return end;
}

}  // namespace kamiori
