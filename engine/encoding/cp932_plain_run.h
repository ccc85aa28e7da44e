// Sixteen bytes at a time for code page 932. A byte can be a lead byte, a
// trail byte or a character of its own, and lead and trail bytes share
// values, so where characters begin is found from a known beginning: a byte
// that no lead byte value has always ends a character, and in a run of
// lead byte values that begins a character, every other byte begins one.
#pragma once

#include <cstdint>

#include "engine/encoding/plain_run.h"

namespace kamiori {

#if defined(__SSE2__)
constexpr bool kHasCp932PlainRuns = true;

namespace plain_run_detail {

// Lead byte values: 81..9F and E0..FC.
inline uint32_t LeadValues(__m128i v) { return Mask(_mm_or_si128(InRange(v, 0x81, 0x9F), InRange(v, 0xE0, 0xFC))); }

// The lead bytes among sixteen bytes with lead byte values `leads`, the
// first of which begins a character (in checked text every lead byte has its
// trail byte). A run of lead values that begins at an even place adds a
// carry that clears it: the runs are told apart by where they begin, and in
// each, the bytes an even distance from its start are lead bytes.
inline uint32_t LeadBytes(uint32_t leads) {
  constexpr uint32_t kEven = 0x5555;
  const uint32_t runStarts = leads & ~(leads << 1);
  const uint32_t carried = leads + (runStarts & kEven);
  const uint32_t fromEven = leads & ~carried;
  const uint32_t fromOdd = leads & carried;
  return (fromEven & kEven) | (fromOdd & ~kEven & 0xFFFF);
}

}  // namespace plain_run_detail

// Which characters are plain: by the CP932 measure, or by the column
// measure, where a plain character is as many columns wide as its bytes.
enum class Cp932Plain { kBytes, kColumns };

namespace plain_run_detail {

// By the column measure, beside what stops a run of bytes: the characters
// whose columns are not their bytes, or that join a cluster, or are rare
// in Japanese text. A double-byte character is wide in the rows of kana
// and kanji, and in row 81 only in the spans of its common marks (、。・ー
// 「」（）and their kin); row 83 is katakana up to 9E, Greek after it; rows
// 84 and 87 are looked up. A single byte is a column wide among ASCII's
// printable characters and the half-width katakana up to DD (DE and DF
// join the one before); 80 is a control. `t` holds the bytes after those
// of v.
inline __m128i ColumnStops(__m128i v, __m128i t) {
  const __m128i control = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v),
                                       _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
  const __m128i joins = InRange(v, 0xDE, 0xDF);
  const __m128i rare = _mm_or_si128(InRange(v, 0x84, 0x87), _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0x80))));
  const __m128i wideMarks = _mm_or_si128(_mm_or_si128(InRange(t, 0x40, 0x4B), InRange(t, 0x4F, 0x5B)), InRange(t, 0x69, 0x7C));
  const __m128i row81 = _mm_andnot_si128(wideMarks, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0x81))));
  const __m128i greek = _mm_and_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0x83))), InRange(t, 0x9F, 0xFF));
  return _mm_or_si128(_mm_or_si128(control, joins), _mm_or_si128(rare, _mm_or_si128(row81, greek)));
}

}  // namespace plain_run_detail

// The plain characters that begin in p[0, 16), where a character begins, in
// order and before any other character, as many as count at most `budget`
// bytes together. Plain is every character but LF, CR and those whose lead
// byte is ED or above (their Windows form, not their own bytes, gives their
// count) and the single bytes FD..FF: each counts its bytes; by the column
// measure, also but ColumnStops. `whole`: every character that begins there
// was taken, which makes 16 bytes or 17 (a lead byte last); otherwise
// `bytes` is where the first one not taken begins. The bytes must be
// checked code page 932; p[0, 17) is read.
template <Cp932Plain kPlain = Cp932Plain::kBytes>
inline PlainRun FindCp932PlainRun(const uint8_t* p, int32_t budget) {
  using namespace plain_run_detail;
  const __m128i v = Load(p);
  const uint32_t leadBytes = LeadBytes(LeadValues(v));
  // A byte begins a character unless a lead byte comes right before it.
  const uint32_t starts = ~(leadBytes << 1) & 0x1FFFF;
  __m128i special =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))),
                   _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(0xED))), v));
  if constexpr (kPlain == Cp932Plain::kColumns) {
    special = _mm_or_si128(special, ColumnStops(v, Load(p + 1)));
  }
  const uint32_t stops = Mask(special) & starts;
  const int32_t whole = 16 + static_cast<int32_t>(leadBytes >> 15);
  if (stops == 0 && whole <= budget) return {static_cast<uint32_t>(whole), whole, true};
  // A stop, or the line fills up within these bytes: the characters that
  // end before the first stop and within the budget.
  int32_t end = stops != 0 ? __builtin_ctz(stops) : whole;
  if (end > budget) end = budget;
  if (!(starts >> end & 1)) --end;  // the character there began a byte earlier
  return {static_cast<uint32_t>(end), end, false};
}
#else
constexpr bool kHasCp932PlainRuns = false;
#endif

}  // namespace kamiori
