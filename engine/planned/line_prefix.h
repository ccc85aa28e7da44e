// The prefix of a text line, as --indent and --reflow see it: quote marks
// (`>` or `＞`, each with one ASCII space of its own), the indentation (the
// ASCII spaces after them), and a list marker after both, with the spaces
// after the marker. Read through a form's Scan, so that it runs on every form
// of the text: UTF-8, code page 932 and UTF-16LE bytes, and the engine's
// UTF-16 units (UnitText, engine/forms/unit_text.h).
//
// The scan is bounded: only the first kLinePrefixChars characters of a line
// can be prefix or marker, and one more character is looked at to see
// whether the line goes on. A line of a million spaces is read no further.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/forms/text_form.h"
#include "kamiori/reshaper.h"

namespace kamiori {

// kLinePrefixChars (engine/kamiori/reshaper.h): characters of a line that its
// prefix and list marker may take; the rest of the line is text, even when
// it goes on with spaces or quote marks.

enum class ListMarkerKind : uint8_t {
  kNone,
  kSymbol,         // ・ ･ • ※ ○ ● ◆ ■ ◇ □ ★ ☆
  kBullet,         // - * + before an ASCII space or the line's end
  kNumber,         // 1. 1) before an ASCII space or the line's end; 1． 1） 1、
  kParenNumber,    // (1) （１）
  kCircledNumber,  // ① to ⑳
};

// A marker's own characters, at most: `（`, nine digits and `）`.
constexpr uint32_t kListMarkerGlyphs = 11;

// Offsets are in elements of the form (bytes, or UTF-16 units) from the
// line's start.
struct LinePrefix {
  // False: the input ended (not for good) before the prefix was known; read
  // again with more of it.
  bool decided = false;
  uint32_t quoteLevel = 0;  // `>` and `＞`
  uint32_t quoteEnd = 0;    // after the quote marks and their spaces
  bool lastMarkSpaced = false;  // the last quote mark has its own space
  uint32_t indent = 0;      // ASCII spaces after the quote marks
  uint32_t prefixEnd = 0;   // after the indentation
  ListMarkerKind marker = ListMarkerKind::kNone;
  uint32_t markerEnd = 0;  // after the marker and its spaces; prefixEnd without one
  uint8_t markerGlyphCount = 0;
  char32_t markerGlyphs[kListMarkerGlyphs];  // the first markerGlyphCount
  // After the marker: ASCII spaces and ideographic spaces (U+3000), in any
  // order; both belong to it.
  uint32_t markerSpaces = 0;
  uint32_t markerIdeographicSpaces = 0;
  // The text after the prefix begins with U+3000 (a Japanese paragraph's
  // first-line indent); never with a marker.
  bool ideographicIndent = false;
  // Nothing follows the prefix on the line: an empty line of its quote level.
  bool onlyPrefix = false;
};

// Width of a list marker with its spaces by the policy's measure: the
// hanging indent of the item's continuation lines, in ASCII spaces, beyond
// the item's own indentation. 0 without a marker.
int32_t ListMarkerWidth(const LinePrefix& prefix, const Policy& policy);

namespace line_prefix_detail {

constexpr char32_t kLineEnd = 0xFFFFFFFF;  // a line break, or the text's end
constexpr char32_t kBeyond = 0xFFFFFFFE;   // a character past kLinePrefixChars

// The line's first characters, scanned as the parser asks for them.
template <ScansCharacters Form>
class Cursor {
 public:
  using In = typename Form::In;
  // Without `last`, a character that begins in the form's last elements
  // waits for more, and so does a CR there, whose LF may follow.
  static constexpr ptrdiff_t kTail = Form::kHeldBack;

  Cursor(const Form& form, const In* p, const In* end, bool last)
      : form_(form), start_(p), at_(p), end_(end),
        safe_(last ? end : end - std::min<ptrdiff_t>(end - p, kTail)), last_(last) {}

  // The code point of character i, kLineEnd past the line's end or kBeyond
  // past the bound.
  char32_t At(uint32_t i) {
    const uint32_t want = std::min(i, kLinePrefixChars);
    while (n_ <= want && !ended_) Fill();
    if (want >= n_) return kLineEnd;
    return i >= kLinePrefixChars ? kBeyond : codes_[i];
  }

  // Elements before character i, which was read.
  uint32_t Offset(uint32_t i) const { return i == 0 ? 0 : ends_[i - 1]; }

  // Only a part of the line was there, and more is to come.
  bool Starved() const { return starved_; }

 private:
  void Fill() {
    if (at_ >= safe_) {
      ended_ = true;
      starved_ = !last_;
      return;
    }
    const PlanChar c = form_.Scan(at_, end_);
    if (c.lineBreak) {
      ended_ = true;
      return;
    }
    at_ += c.length;
    codes_[n_] = c.code;
    ends_[n_] = static_cast<uint32_t>(at_ - start_);
    ++n_;
  }

  const Form& form_;
  const In* const start_;
  const In* at_;
  const In* const end_;
  const In* const safe_;
  const bool last_;
  uint32_t n_ = 0;
  bool ended_ = false;
  bool starved_ = false;
  char32_t codes_[kLinePrefixChars + 1];
  uint32_t ends_[kLinePrefixChars + 1];
};

// Kana, kanji and Latin letters, which begin most lines' text, begin no
// prefix or marker (the middle dot among the kana does).
inline bool BeginsNoPrefix(char32_t c) {
  return (c >= U'\u3041' && c < U'\uFF00' && c != U'・') || ((c | 0x20) - U'a' < 26);
}

inline bool IsQuoteMark(char32_t c) { return c == U'>' || c == U'＞'; }
inline bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９'); }
inline bool IsMarkerSymbol(char32_t c) {
  switch (c) {
    case U'・': case U'･': case U'•': case U'※': case U'○': case U'●':
    case U'◆': case U'■': case U'◇': case U'□': case U'★': case U'☆':
      return true;
    default:
      return false;
  }
}

// Where the list marker's own characters that begin at character i end, and
// its kind; {i, kNone} for none. A marker that a half-width mark ends needs
// an ASCII space or the line's end after it ("1.5" and "-1" are text); the
// line's end counts so that joining such a line to the next one, which puts
// a space there, makes no marker that was not one.
template <ScansCharacters Form>
std::pair<uint32_t, ListMarkerKind> MatchMarker(Cursor<Form>& at, uint32_t i) {
  const char32_t c = at.At(i);
  if (BeginsNoPrefix(c)) return {i, ListMarkerKind::kNone};
  const auto spaceOrEnd = [&](uint32_t k) { return at.At(k) == U' ' || at.At(k) == kLineEnd; };
  if (IsMarkerSymbol(c)) return {i + 1, ListMarkerKind::kSymbol};
  if (c >= U'①' && c <= U'⑳') return {i + 1, ListMarkerKind::kCircledNumber};
  if (c == U'-' || c == U'*' || c == U'+') {
    if (spaceOrEnd(i + 1)) return {i + 1, ListMarkerKind::kBullet};
    return {i, ListMarkerKind::kNone};
  }
  const bool paren = c == U'(' || c == U'（';
  const uint32_t first = paren ? i + 1 : i;
  uint32_t k = first;
  while (k - first < 9 && IsDigit(at.At(k))) ++k;
  if (k == first || IsDigit(at.At(k))) return {i, ListMarkerKind::kNone};
  const char32_t after = at.At(k);
  if (paren) {
    if (after == U')' || after == U'）') return {k + 1, ListMarkerKind::kParenNumber};
  } else if (after == U'．' || after == U'）' || after == U'、') {
    return {k + 1, ListMarkerKind::kNumber};
  } else if ((after == U'.' || after == U')') && spaceOrEnd(k + 1)) {
    return {k + 1, ListMarkerKind::kNumber};
  }
  return {i, ListMarkerKind::kNone};
}

}  // namespace line_prefix_detail

// The prefix of the line that begins at p, a line start of the text. Without
// `last`, [p, end) may end anywhere (in a character too): the result is not
// decided when the line's prefix goes on past it; it is decided whenever
// LinePrefixReach<In>() elements follow p, or a line break.
template <ScansCharacters Form>
LinePrefix ReadLinePrefix(const Form& form, const typename Form::In* p, const typename Form::In* end, bool last) {
  using namespace line_prefix_detail;
  Cursor<Form> at(form, p, end, last);
  LinePrefix prefix;
  // Most lines begin with kana, kanji or a Latin letter.
  if (BeginsNoPrefix(at.At(0))) {
    prefix.decided = !at.Starved();
    return prefix;
  }
  uint32_t i = 0;
  while (IsQuoteMark(at.At(i))) {
    ++prefix.quoteLevel;
    ++i;
    prefix.lastMarkSpaced = at.At(i) == U' ';
    if (prefix.lastMarkSpaced) ++i;
  }
  prefix.quoteEnd = at.Offset(i);
  const uint32_t quoteChars = i;
  while (at.At(i) == U' ') ++i;
  prefix.indent = i - quoteChars;
  prefix.prefixEnd = prefix.markerEnd = at.Offset(i);
  const char32_t text = at.At(i);
  if (text == kLineEnd) {
    prefix.onlyPrefix = true;
  } else if (text == U'\u3000') {
    prefix.ideographicIndent = true;
  } else {
    const auto [glyphsEnd, kind] = MatchMarker(at, i);
    if (kind != ListMarkerKind::kNone) {
      prefix.marker = kind;
      for (uint32_t k = i; k < glyphsEnd; ++k) prefix.markerGlyphs[prefix.markerGlyphCount++] = at.At(k);
      uint32_t k = glyphsEnd;
      for (;; ++k) {
        const char32_t c = at.At(k);
        if (c == U' ') {
          ++prefix.markerSpaces;
        } else if (c == U'\u3000') {
          ++prefix.markerIdeographicSpaces;
        } else {
          break;
        }
      }
      prefix.markerEnd = at.Offset(k);
    }
  }
  prefix.decided = !at.Starved();
  return prefix;
}

}  // namespace kamiori
