// What the paragraph join reads many bytes at a time: the end of a run of
// characters other than spaces and line breaks, and, backwards from a point,
// where the character there begins. The bytes are valid text of their form.
#pragma once

#include <cstdint>

#include "engine/cp932.h"
#include "engine/cp932_text.h"
#include "engine/plain_run.h"
#include "engine/utf16le_text.h"
#include "engine/utf8_text.h"

namespace kamiori::join_scan {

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

// Where the character that holds the element at x begins; `from`, at or
// before x, is where one begins.
inline const uint8_t* CharStart(const Utf8Text&, const uint8_t* from, const uint8_t* x) {
  return Utf8Text::CharStart(from, x);
}

inline const uint8_t* CharStart(const Utf16leText&, const uint8_t* from, const uint8_t* x) {
  x -= (x - from) & 1;
  const bool lowAfterHigh = x - from >= 2 && (x[1] & 0xFC) == 0xDC && (x[-1] & 0xFC) == 0xD8;
  return lowAfterHigh ? x - 2 : x;
}

// A byte that is no lead byte ends a character, whatever it is; the lead
// bytes after it, read in pairs, tell whether x is the second byte of one.
inline const uint8_t* CharStart(const Cp932Text&, const uint8_t* from, const uint8_t* x) {
  const uint8_t* q = x;
  while (q > from && cp932::IsLeadByte(q[-1])) --q;
  return (x - q) % 2 != 0 ? x - 1 : x;
}

}  // namespace kamiori::join_scan
