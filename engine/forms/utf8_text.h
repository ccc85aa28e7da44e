// Checked UTF-8 bytes as the reshaping rules see them (engine/rules/line_rules.h):
// the form of the text that is re-broken straight on its bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/encoding/byte_scan.h"
#include "engine/encoding/unit_info.h"
#include "engine/encoding/utf.h"
#include "engine/encoding/utf8_check.h"
#include "engine/encoding/utf8_plain_run.h"
#include "engine/forms/byte_text.h"
#include "engine/forms/text_form.h"
#include "kamiori/policy.h"

namespace kamiori {
namespace utf8_text {

inline uint32_t Load32(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

inline void Store32(uint8_t* o, uint32_t word) { std::memcpy(o, &word, 4); }

// Checked UTF-8 bytes as the rules see them. A character is what decoding
// makes one or two units of: a line break (LF, or CR LF) is one character
// that stands for the engine's CR LF; a four-byte form stands for a
// surrogate pair, which the rules count as two one-byte units that stay on
// one line, the same as one double-byte unit (except in the scan window,
// where it is two units and no double-byte one).
class Utf8Text : public AsciiCompatibleForm<Utf8Text> {
 public:
  static constexpr bool kCopiesRuns = kHasPlainRuns;
  // A unit takes at most three bytes: a three-byte form is one unit, a
  // four-byte form two, an LF two (CR LF).
  static constexpr size_t kElementsPerUnit = 3;
  // A character takes up to four bytes; a CR in the last three waits for
  // what follows it, and so does every character there, to keep the
  // look-ahead the same whatever the block's end cuts.
  static constexpr ptrdiff_t kHeldBack = 3;

  explicit Utf8Text(bool crlf) : AsciiCompatibleForm(crlf), info_(UnitInfo()) {}

  // The encoding's one check, which the bytes must pass first.
  static TextCheck Check(const In* in, size_t n, bool last) { return CheckUtf8(in, n, last); }

  uint8_t Copy(const In*& p, Out*& o) const {
    const uint32_t word = Load32(p);
    if ((word & 0xF0) == 0xE0) {  // three bytes: nearly all of Japanese
      // utf::Utf8Three on the bytes already loaded.
      const uint32_t cp = (word & 0x0F) << 12 | (word >> 2 & 0x0FC0) | (word >> 16 & 0x3F);
      const uint8_t info = info_[cp];  // before the store, which may alias anything
      Store32(o, word);
      o += 3;
      p += 3;
      return info;
    }
    const uint32_t b0 = word & 0xFF;
    if (b0 < 0x80 && b0 != '\r' && b0 != '\n') {
      const uint8_t info = info_[b0];
      *o++ = static_cast<uint8_t>(b0);
      ++p;
      return info;
    }
    return CopyOther(p, o);
  }

  // Passes over the plain characters ahead, before `end`, that are at most
  // `budget` wide together: by the CP932 measure as the copy loop counts
  // them; in columns ASCII but controls and the three-byte forms, by the
  // table; by the UTF-8 measure every character but a line break, each as
  // wide as its bytes.
  Skipped SkipPlain(const In* p, const In* end, int32_t budget, const Policy& policy, const uint8_t* widths) const {
    const In* q = p;
    if (policy.measure == Measure::kUtf8) {
      const In* const stop = p + std::min<ptrdiff_t>(budget, end - p);
      q = FindCrOrLf(p, stop);
      if (q < end) q = CharStart(p, q);
      return {q, static_cast<int32_t>(q - p)};
    }
    if (policy.measure == Measure::kColumns) {
      // A character at a time: in Japanese text a few bytes each, and each
      // a lookup.
      int32_t taken = 0;
      while (q < end) {
        const uint32_t b0 = q[0];
        int32_t width;
        int length;
        if (b0 < 0x80) {
          if (b0 < 0x20 || b0 == 0x7F) break;  // controls, LF and CR among them
          width = 1;
          length = 1;
        } else if ((b0 & 0xF0) == 0xE0 && end - q >= 3) {
          width = widths[utf::Utf8Three(q)];
          length = 3;
        } else {
          break;  // the two- and four-byte forms are left to the planner
        }
        if (width == 0 || taken + width > budget) break;
        taken += width;
        q += length;
      }
      return {q, taken};
    }
#if defined(__SSE2__)
    if (policy.measure == Measure::kCp932) {
      Out* none = nullptr;
      int32_t left = budget;
      Runs<false>(q, end, none, left);
      return {q, budget - left};
    }
#endif
    return {p, 0};
  }

  // Where the character that holds the byte at x begins; `from`, at or
  // before x, is where one begins.
  static const In* CharStart(const In* from, const In* x) {
    while (x > from && (*x & 0xC0) == 0x80) --x;
    return x;
  }

  // A four-byte form is one character of a planned line, of two units.
  static PlanChar Scan(const In* p, const In* end) {
    const uint32_t b0 = p[0];
    if (b0 < 0x80) {
      if (b0 == '\n') return {1, 2, b0, true};
      if (b0 == '\r' && p + 1 < end && p[1] == '\n') return {2, 2, b0, true};
      return {1, 1, b0, false};
    }
    if (b0 < 0xE0) return {2, 1, utf::Utf8Two(p), false};
    if (b0 < 0xF0) return {3, 1, utf::Utf8Three(p), false};
    return {4, 2, utf::Utf8Four(p), false};
  }
 private:
  friend AsciiCompatibleForm;

  using Char = ByteChar;

  Char Decode(const In* p) const { return Decode(p, info_); }

#if defined(__SSE2__)
  // The plain characters ahead that count at most `budget` units together,
  // sixteen bytes at a time, copied when kCopies; the budget left. The
  // bytes of a character that goes on into the next sixteen come with them;
  // the next sixteen always begin 16 bytes further, so that their loads
  // need not wait for this count.
  template <bool kCopies>
  void Runs(const In*& p, const In* halt, Out*& o, int32_t& budget) const {
    const In* q = p;
    Out* w = o;
    // p[0, 18) is read; q, with the rest of a character, stays before halt,
    // where the rules go on with one character. Without room for one more
    // unit on the line (the narrowest widths) there is nothing to look for.
    while (budget > 0 && halt - q > 18) {
      const PlainRun run = FindPlainRun(q, info_, budget);
      if constexpr (kCopies) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
        w += run.bytes;
      }
      q += run.bytes;
      budget -= run.units;
      if (!run.whole) break;
    }
    // The rest of a character that began in the last sixteen bytes taken
    // (which hold no stop, so a lead there is a three-byte one). Without
    // whole sixteen bytes taken, q is where a character begins.
    if (q - p >= 16) {
      const int rest = q[-1] >= 0xE0 ? 2 : q[-2] >= 0xE0 ? 1 : 0;
      for (int k = 0; k < rest; ++k) {
        if constexpr (kCopies) *w++ = *q;
        ++q;
      }
    }
    p = q;
    if constexpr (kCopies) o = w;
  }
#endif

  static Char Decode(const In* p, const uint8_t* info) {
    const uint32_t b0 = p[0];
    if (b0 < 0x80) return b0 == '\n' || b0 == '\r' ? LineBreakAt(p) : Char{1, info[b0]};
    if (b0 < 0xE0) return {2, info[utf::Utf8Two(p)]};
    if (b0 < 0xF0) return {3, info[utf::Utf8Three(p)]};
    return {4, kUnitDoubleByte};
  }

  // Line breaks, CRs and the forms of two and four bytes. Out of line, and
  // with nothing passed by reference, so that the hot loop keeps its
  // pointers in registers.
  uint8_t CopyOther(const In*& p, Out*& o) const {
    const uint32_t done = CopyOther(p, o, info_, lineBreak_);
    p += done >> 8 & 0xFF;
    o += done >> 16;
    return static_cast<uint8_t>(done);
  }

  // Gives the character's bits, and the bytes consumed and written above them.
  __attribute__((noinline)) static uint32_t CopyOther(const In* p, Out* o, const uint8_t* info,
                                                      uint32_t lineBreak) {
    const Char c = Decode(p, info);
    uint32_t written = c.length;
    if (c.info & kUnitLineBreak) {
      written = PutPackedLineBreak(o, lineBreak);
    } else {
      Store32(o, Load32(p));
    }
    return c.info | uint32_t{c.length} << 8 | written << 16;
  }

  const uint8_t* const info_;
};

}  // namespace utf8_text

using utf8_text::Utf8Text;

}  // namespace kamiori
