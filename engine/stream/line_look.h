// What --reflow reads of a line before it joins it to the one before, in one
// pass over its characters: whether the writer set it apart (a table row or
// code, a signature's separator), how it spaces Latin words beside Japanese
// letters, how wide it is, whether a wrapper could have broken it, and how
// wide the first unit of its text is, which a wrapper would have put on the
// line before had it fitted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/encoding/utf.h"
#include "engine/encoding/utf8_plain_run.h"
#include "engine/forms/text_form.h"
#include "engine/forms/utf8_text.h"
#include "kamiori/byte_encoding.h"
#include "engine/unicode/phrase_breaks.h"
#include "kamiori/paragraph_join.h"

namespace kamiori {

// A Japanese letter: kana (not the half-width ones, which join as narrow
// characters do) or a kanji, with the iteration and closing marks 々 〆.
constexpr bool IsJapaneseLetter(char32_t c) {
  return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309D && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FA) ||
         (c >= 0x30FC && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005 || c == 0x3006 ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Two spaces after one of these part sentences (as typewriters, groff and
// many writers set them), not the columns of a table.
constexpr bool EndsSentence(char32_t c) {
  switch (c) {
    case U'.': case U'!': case U'?': case U':': case U';': case U')': case U']': case U'"': case U'\'':
    case U'。': case U'．': case U'！': case U'？': case U'）': case U'」': case U'』':
      return true;
    default:
      return false;
  }
}

// What the join asks of a character, a bit each.
enum JoinClass : uint8_t {
  kJoinNarrow = 0x01,       // neither East Asian Wide nor Fullwidth: joins with a space beside another
  kJoinJapanese = 0x02,     // IsJapaneseLetter
  kJoinSentenceEnd = 0x04,  // EndsSentence
  kJoinWord = 0x08,         // of a word: a run of them is one unit (kLineNarrow)
  kJoinNoStart = 0x10,      // no line begins with it, or it joins the cluster before (kinsoku, grapheme)
  kJoinNoEnd = 0x20,        // no line ends with it (an opening bracket)
  kJoinSpace = 0x40,        // an ASCII space or a tab
  kJoinTab = 0x80,
};

// What the join asks of each unit of the Basic Multilingual Plane by a
// policy's kinsoku and measure: its JoinClass bits, and above them its
// width (JoinCell); made once each. One lookup a character, where the line
// reader reads every one.
const uint16_t* JoinCells(const Policy& policy);
// The class of a character beyond it.
uint8_t JoinClassBeyond(char32_t code);
constexpr uint8_t CellClass(uint16_t cell) { return static_cast<uint8_t>(cell); }
constexpr int32_t CellWidth(uint16_t cell) { return cell >> 8; }

// What a line looks like to the join, from its first byte.
struct LineLook {
  bool decided = false;  // false: the input ended (not for good) before the line was read far enough
  bool tableRow = false;  // a run of two spaces or more (but after a sentence), or a tab, between its characters
  bool separator = false;  // `--`, alone or with one space: a signature follows
  bool capped = false;     // longer than kLineLookBytes: read that far, and its end not known
  bool breakable = false;  // its text has a place where a wrapper could have broken it
  int32_t width = 0;       // by the measure, from its first character to its last other than a space
  int32_t firstUnit = 0;   // the first unit of its text (line_look_detail::FirstUnit)
  char32_t firstCode = 0;  // the first character of its text; 0 for none
  char32_t lastCode = 0;   // the last character other than a space; 0 for none
  uint32_t length = 0;     // elements before its line break (without capped)
  uint32_t trailingSpaces = 0;  // ASCII spaces that end it, before its line break
  uint32_t breakLength = 0;  // its line break's; 0 at the text's end
  EdgeCounts edges;        // where it puts a narrow character beside a Japanese letter
};

// The first characters of a line's text, from which its first unit is
// measured once the line is read.
inline constexpr uint32_t kUnitLookChars = 32;

// The widths and places that the line reader asks of each character.
struct LineLookTables {
  const uint16_t* cells;  // JoinCells
  const Policy* measure;
  bool phrases;
  int32_t Width(char32_t code) const;
  uint16_t Cell(char32_t code) const {
    return code < 0x10000 ? cells[code] : static_cast<uint16_t>(JoinClassBeyond(code) | Width(code) << 8);
  }
};

namespace line_look_detail {

// A line may break between two characters of its text that are not spaces:
// not inside a word, not before a mark that begins no line or joins a
// cluster, not after an opening bracket.
constexpr bool MayBreakBetween(uint8_t before, uint8_t after) {
  return !(before & after & kJoinWord) && !(after & kJoinNoStart) && !(before & kJoinNoEnd);
}

// The width of the first unit of a text that begins with codes[0 .. count):
// up to the first place where a line may end, at spaces, where
// MayBreakBetween allows and, with phrases, at a phrase boundary or a word's
// edge too. A text with no such place among them is as wide as they are.
int32_t FirstUnit(const char32_t* codes, const uint8_t* classes, const int32_t* widths, uint32_t count,
                  bool phrases);

// Where the line that begins at p ends, before `stop`: its LF, or the CR of
// its CR LF; stop when no LF comes before it.
template <typename Form>
const uint8_t* FindLineEnd(const uint8_t* p, const uint8_t* stop) {
  constexpr bool wide = Form::kSpaceLength == 2;
  // Code page 932 finds its LFs as UTF-8 does; UTF-16LE looks at whole
  // units before stop alone.
  constexpr ByteEncoding encoding = wide ? ByteEncoding::kUtf16le : ByteEncoding::kUtf8;
  const size_t to = static_cast<size_t>(stop - p) & (wide ? ~size_t{1} : ~size_t{0});
  const size_t at = FindLineFeed(encoding, p, 0, to);
  if (at == to) return stop;
  const size_t cr = LineFeedBytes(encoding);
  const bool crlf = at >= cr && p[at - cr] == '\r' && (!wide || p[at - 1] == 0);
  return p + at - (crlf ? cr : 0);
}

// 2 where a narrow character and a Japanese letter stand side by side,
// either way round (0 before the first character, whose class is 0).
constexpr uint32_t EdgeBits(uint8_t before, uint8_t after) {
  static_assert(kJoinNarrow == 1 && kJoinJapanese == 2);
  return (((before << 1) & after) | ((after << 1) & before)) & 2u;
}

// Bits set in x, below 1 << 16: two lookups, which the baseline x86-64
// (without a popcount instruction) does faster than counting them.
inline int32_t BitsOf16(uint32_t x) {
  static constexpr auto kBits = [] {
    std::array<uint8_t, 256> bits{};
    for (uint32_t b = 0; b < 256; ++b) bits[b] = static_cast<uint8_t>((b & 1) + bits[b >> 1]);
    return bits;
  }();
  return kBits[x & 0xFF] + kBits[x >> 8 & 0xFF];
}

struct NextChar {
  char32_t code;
  uint32_t length;
};

// The character at q, inside a line (no line break), with `end` as far as
// it may read: UTF-8 without a branch on its length, which mixed kana and
// ASCII would mispredict at every change.
template <typename Form>
[[gnu::always_inline]] inline NextChar CharInLine(const Form& form, const uint8_t* q, const uint8_t* end) {
  if constexpr (std::is_same_v<Form, Utf8Text>) {
    if (end - q >= 4) {
      const uint32_t b0 = q[0];
      const uint32_t length = 1 + (b0 >= 0xC0) + (b0 >= 0xE0) + (b0 >= 0xF0);
      const char32_t two = utf::Utf8Two(q), three = utf::Utf8Three(q), four = utf::Utf8Four(q);
      char32_t code = b0;
      code = length == 2 ? two : code;
      code = length == 3 ? three : code;
      code = length == 4 ? four : code;
      return {code, length};
    }
  }
  const PlanChar c = form.Scan(q, end);
  return {c.code, c.length};
}

}  // namespace line_look_detail

// Reads the line that begins at p, whose text (after its prefix and list
// marker) begins at `text`, up to its line break or kLineLookBytes.
template <typename Form>
LineLook LookAtLine(const Form& form, const LineLookTables& tables, const uint8_t* p, const uint8_t* text,
                    const uint8_t* end, bool last) {
  using namespace line_look_detail;
  LineLook look;
  // The line's break is looked for in its first kLineLookBytes (and the
  // break's own elements): a line that has none there is read as far as
  // that, to a character's start. One that the input cuts short waits for
  // more, but at the text's end.
  const size_t window = kLineLookBytes + Form::kSpaceLength;
  const bool windowHeld = end - p >= static_cast<ptrdiff_t>(window);
  const uint8_t* lineEnd = FindLineEnd<Form>(p, windowHeld ? p + window : end);
  const bool atBreak = lineEnd < (windowHeld ? p + window : end);
  if (!atBreak && !windowHeld && !last) return look;
  look.decided = true;
  look.capped = !atBreak && windowHeld;
  if (atBreak) {
    look.breakLength = form.Scan(lineEnd, end).length;
  } else if (look.capped) {
    lineEnd = form.CharStart(p, p + kLineLookBytes);
  }
  look.length = static_cast<uint32_t>(lineEnd - p);

  int32_t width = 0, widthToLast = 0;
  const uint8_t* q = p;
  // The prefix counts toward the width alone.
  while (q < text && q < lineEnd) {
    const NextChar c = CharInLine(form, q, end);
    width += CellWidth(tables.Cell(c.code));
    if (c.code != U' ') widthToLast = width;
    q += c.length;
  }
  // The text, a character at a time: each decides a few bits, and what
  // spaces say is judged after them alone.
  uint8_t before = 0;     // the class of the last character other than a space; 0 before the first
  uint32_t spaces = 0;    // spaces and tabs since then
  uint8_t spaceBits = 0;  // theirs together
  uint32_t count = 0;     // characters of the text read: exact up to three, the separator's
  uint64_t spaced = 0, unspaced = 0;
  bool tableRow = false, breakable = false;
  char32_t lastCode = 0;
  uint32_t trailing = 0;  // ASCII spaces since the last other character
  char32_t unitCodes[kUnitLookChars];
  uint8_t unitClasses[kUnitLookChars];
  int32_t unitWidths[kUnitLookChars];
  // The first characters are kept for the first unit: up to where it ends
  // (the character after it too), or with phrases kUnitLookChars of them.
  uint32_t held = 0;
  bool holding = true;
  const auto take = [&](char32_t code) __attribute__((always_inline)) {
    const uint16_t cell = tables.Cell(code);
    const uint8_t cls = CellClass(cell);
    const int32_t w = CellWidth(cell);
    width += w;
    if (holding) [[unlikely]] {
      unitCodes[held] = code;
      unitClasses[held] = cls;
      unitWidths[held] = w;
      const bool ends = held > 0 && ((cls & kJoinSpace) || MayBreakBetween(unitClasses[held - 1], cls));
      ++held;
      holding = held < kUnitLookChars && (tables.phrases || !ends);
    }
    ++count;
    if (cls & kJoinSpace) {
      ++spaces;
      spaceBits |= cls;
      trailing = code == U' ' ? trailing + 1 : 0;
      return;
    }
    trailing = 0;
    if (spaces != 0) [[unlikely]] {
      if (before != 0) {
        breakable = true;
        if ((spaceBits & kJoinTab) || (spaces >= 2 && !(before & kJoinSentenceEnd))) tableRow = true;
        spaced += EdgeBits(before, cls) != 0;
      }
      spaces = 0;
      spaceBits = 0;
    } else {
      unspaced += EdgeBits(before, cls) >> 1;
      if (!breakable && before != 0 && MayBreakBetween(before, cls)) breakable = true;
    }
    widthToLast = width;
    lastCode = code;
    before = cls;
  };
  while (q < lineEnd) {
#if defined(__SSE2__)
    if constexpr (std::is_same_v<Form, Utf8Text>) {
      // Past the first unit's characters, sixteen bytes at a time that hold
      // ASCII and three-byte forms alone (most Japanese text): their starts
      // found at once, with no chain of lengths from one to the next.
      using namespace plain_run_detail;
      // The last sixteen of a line are read past its end where the input
      // holds them, and what lies beyond it is left out.
      while (!holding && q < lineEnd && end - q >= 18) {
        const ptrdiff_t left = lineEnd - q;
        const uint32_t inLine = left >= 16 ? 0xFFFFu : (1u << left) - 1;
        const __m128i v = Load(q);
        const uint32_t others =
            Mask(_mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xE0))),
                                             _mm_set1_epi8(static_cast<char>(0xC0))),
                              _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(0xF0))), v))) &
            inLine;
        if (others != 0) break;
        const __m128i zero = _mm_setzero_si128();
        // The code point of the character that would begin at each byte:
        // the byte itself where it is ASCII.
        alignas(16) uint16_t codePoints[16];
        const __m128i second = Load(q + 1), third = Load(q + 2);
        const __m128i asciiBytes = _mm_cmplt_epi8(v, zero);  // as signed numbers, the others are below 0
        const auto codes = [&](__m128i lead, __m128i two, __m128i three, __m128i notAscii) {
          const __m128i formed = ThreeByteCodePoints(lead, two, three);
          return _mm_or_si128(_mm_and_si128(notAscii, formed), _mm_andnot_si128(notAscii, lead));
        };
        _mm_store_si128(reinterpret_cast<__m128i*>(codePoints),
                        codes(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(second, zero),
                              _mm_unpacklo_epi8(third, zero), _mm_unpacklo_epi8(asciiBytes, asciiBytes)));
        _mm_store_si128(reinterpret_cast<__m128i*>(codePoints + 8),
                        codes(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(second, zero),
                              _mm_unpackhi_epi8(third, zero), _mm_unpackhi_epi8(asciiBytes, asciiBytes)));
        // As signed numbers, continuation bytes 80..BF are the ones below C0.
        const uint32_t starts = ~Mask(_mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(0xC0)))) & inLine;
        // Spaces, tabs and the other controls are read a character at a
        // time; so is all before the line is known to break.
        // As signed numbers, v + 1 is 1 .. 0x21 for the controls and the
        // space, and 0x80 for DEL.
        const __m128i next = _mm_add_epi8(v, _mm_set1_epi8(1));
        const uint32_t unusual = Mask(_mm_or_si128(
            _mm_and_si128(_mm_cmplt_epi8(next, _mm_set1_epi8(0x22)), _mm_cmpgt_epi8(next, zero)),
            _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)))) & inLine;
        if (unusual != 0 || !breakable || spaces != 0) {
          for (uint32_t m = starts; m != 0; m &= m - 1) take(codePoints[__builtin_ctz(m)]);
        } else {
          // ASCII here is printable: narrow, one wide by every measure. The
          // three-byte forms (six at most) are looked up in turn, the
          // missing ones as a dummy, with no branch on how many there are.
          const uint32_t ascii = starts & ~Mask(v) & 0xFFFFu;
          uint32_t leads = starts & ~ascii;
          uint32_t japanese = 0, narrow = 0;
          int32_t leadWidth = 0;
          for (int k = 0; k < 6; ++k) {
            const uint32_t i = static_cast<uint32_t>(__builtin_ctz(leads | 0x10000u));
            const uint16_t cell = tables.cells[i < 16 ? codePoints[i & 15] : 0];
            const uint32_t real = i < 16 ? 1 : 0;
            leadWidth += CellWidth(cell) & -static_cast<int32_t>(real);
            japanese |= (CellClass(cell) >> 1 & real) << i;
            narrow |= (CellClass(cell) & real) << i;
            leads &= leads - 1;
          }
          japanese &= 0xFFFFu;
          narrow &= 0xFFFFu;
          // A narrow character beside a Japanese letter: ASCII before or
          // after a three-byte letter, or two three-byte forms side by side;
          // and the first of these characters beside the one before them.
          const uint32_t first = ascii & 1 ? uint8_t{kJoinNarrow} : CellClass(tables.cells[codePoints[0]]);
          unspaced += EdgeBits(before, static_cast<uint8_t>(first)) >> 1;
          unspaced += static_cast<uint64_t>(BitsOf16((ascii << 1 & japanese) | (japanese << 3 & ascii) |
                                                      (narrow << 3 & japanese) | (japanese << 3 & narrow)));
          width += BitsOf16(ascii) + leadWidth;
          const uint32_t lastAt = 31 - static_cast<uint32_t>(__builtin_clz(starts));
          lastCode = codePoints[lastAt];
          before = CellClass(tables.cells[lastCode]);
          trailing = 0;
          count += 4;  // past the first three, a count no rule reads
          widthToLast = width;
        }
        // A three-byte form that begins in the last two bytes ends past them.
        if (left <= 16) {
          q = lineEnd;
        } else {
          q += 16;
          q += q[-1] >= 0xE0 ? 2 : q[-2] >= 0xE0 ? 1 : 0;
        }
      }
      if (q >= lineEnd) break;
    }
#endif
    // Once the line is known to break and no spaces wait, a character other
    // than a space adds its width and the place it meets the one before.
    if (!holding && breakable && spaces == 0) {
      const uint8_t* const from = q;
      while (q < lineEnd) {
        const NextChar c = CharInLine(form, q, end);
        const uint16_t cell = tables.Cell(c.code);
        if (CellClass(cell) & kJoinSpace) break;
        q += c.length;
        ++count;
        width += CellWidth(cell);
        unspaced += EdgeBits(before, CellClass(cell)) >> 1;
        before = CellClass(cell);
        lastCode = c.code;
      }
      if (q > from) {
        widthToLast = width;
        trailing = 0;
        continue;
      }
    }
    const NextChar c = CharInLine(form, q, end);
    q += c.length;
    take(c.code);
  }
  look.width = widthToLast;
  look.lastCode = lastCode;
  look.trailingSpaces = trailing;
  look.tableRow = tableRow;
  look.breakable = breakable;
  look.edges = {spaced, unspaced};
  if (held > 0 && !(unitClasses[0] & kJoinSpace)) look.firstCode = unitCodes[0];
  // `--` is one unit, so its characters and the one after it are held.
  look.separator = !look.capped && count >= 2 && count <= 3 && unitCodes[0] == U'-' && unitCodes[1] == U'-' &&
                   (count == 2 || unitCodes[2] == U' ');
  look.firstUnit = FirstUnit(unitCodes, unitClasses, unitWidths, held, tables.phrases);
  return look;
}

}  // namespace kamiori
