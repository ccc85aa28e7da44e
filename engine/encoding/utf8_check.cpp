#include "engine/encoding/utf8_check.h"

#include "engine/encoding/utf.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kamiori {
namespace {

inline bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Character by character from in[i], a character's first byte, until `until`
// is reached or passed on a character boundary; gives where it stopped, with
// the problem there, if any.
TextCheck CheckCarefully(const uint8_t* in, size_t i, size_t n, size_t until, bool last) {
  while (i < until) {
    const uint8_t b = in[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    uint32_t min;
    if (b >= 0xC0 && b <= 0xDF) {
      length = 2;
      min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF7) {
      length = 4;
      min = 0x10000;
    } else {
      return {i, b < 0xC0 ? "UTF-8 continuation byte without a lead byte" : "byte that UTF-8 never uses"};
    }
    const size_t available = n - i < length ? n - i : length;
    for (size_t k = 1; k < available; ++k) {
      if (!IsContinuation(in[i + k])) return {i, "UTF-8 sequence cut short"};
    }
    if (available < length) {
      return {i, last ? "UTF-8 sequence cut short by the end of the input" : nullptr};
    }
    uint32_t cp = b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) cp = cp << 6 | (in[i + k] & 0x3F);
    if (cp < min) return {i, "overlong UTF-8 form"};
    if (utf::IsSurrogate(cp)) return {i, "surrogate encoded in UTF-8"};
    if (cp > 0x10FFFF) return {i, "UTF-8 form beyond U+10FFFF"};
    i += length;
  }
  return {i, nullptr};
}

#if defined(__SSE2__)

// Bit masks of one 64-byte window, a bit a byte.
struct Window {
  uint64_t high;   // 80..FF
  uint64_t cont;   // 80..BF
  uint64_t lead2;  // C0..DF
  uint64_t lead3;  // E0..EF
  uint64_t rare;   // bytes whose character needs a closer look: C0, C1, E0, ED, F0..FF
};

inline uint64_t Bits(__m128i m, int at) {
  return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(m))) << at;
}

inline Window Classify(const uint8_t* p) {
  const __m128i top2 = _mm_set1_epi8(static_cast<char>(0xC0));
  const __m128i top3 = _mm_set1_epi8(static_cast<char>(0xE0));
  const __m128i top4 = _mm_set1_epi8(static_cast<char>(0xF0));
  const __m128i cont = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i lowBit = _mm_set1_epi8(static_cast<char>(0xFE));
  const __m128i e0 = _mm_set1_epi8(static_cast<char>(0xE0));
  const __m128i ed = _mm_set1_epi8(static_cast<char>(0xED));
  const __m128i ef = _mm_set1_epi8(static_cast<char>(0xEF));
  Window w{};
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    // As signed bytes, F0..FF are the negative ones above EF.
    const __m128i fourOrMore = _mm_and_si128(_mm_cmplt_epi8(v, _mm_setzero_si128()), _mm_cmpgt_epi8(v, ef));
    const __m128i rare = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(v, lowBit), top2), _mm_cmpeq_epi8(v, e0)),
        _mm_or_si128(_mm_cmpeq_epi8(v, ed), fourOrMore));
    w.high |= Bits(v, 16 * k);
    w.cont |= Bits(_mm_cmpeq_epi8(_mm_and_si128(v, top2), cont), 16 * k);
    w.lead2 |= Bits(_mm_cmpeq_epi8(_mm_and_si128(v, top3), top2), 16 * k);
    w.lead3 |= Bits(_mm_cmpeq_epi8(_mm_and_si128(v, top4), top3), 16 * k);
    w.rare |= Bits(rare, 16 * k);
  }
  return w;
}

#endif

}  // namespace

TextCheck CheckUtf8(const uint8_t* in, size_t n, bool last) {
  size_t i = 0;
#if defined(__SSE2__)
  // 64 bytes at a time, as masks: every lead byte of two or three bytes must
  // be followed by exactly its continuation bytes, and no byte may be
  // anything else. Windows with four-byte forms or with the leads whose
  // second byte is restricted go the careful way.
  uint64_t carried = 0;  // continuation bytes expected at the start of the next window
  while (n - i >= 64) {
    const Window w = Classify(in + i);
    const uint64_t expected = w.lead2 << 1 | w.lead3 << 1 | w.lead3 << 2 | carried;
    if (w.rare == 0 && w.cont == expected && w.high == (w.lead2 | w.lead3 | w.cont)) {
      carried = (w.lead2 | w.lead3) >> 63 | w.lead3 >> 62;
      i += 64;
      continue;
    }
    // Back to the first byte of the character that the window begins in.
    size_t start = i;
    if (carried) {
      while (IsContinuation(in[start - 1])) --start;
      --start;
    }
    const TextCheck careful = CheckCarefully(in, start, n, i + 64, last);
    if (careful.problem || careful.valid < i + 64) return careful;
    i = careful.valid;
    carried = 0;
  }
  if (carried) {
    while (IsContinuation(in[i - 1])) --i;
    --i;
  }
#endif
  return CheckCarefully(in, i, n, n, last);
}

}  // namespace kamiori
