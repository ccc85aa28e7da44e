// Extended grapheme cluster boundaries (UAX #29 of Unicode 15.0, as ICU 72
// holds it: no Indic conjunct rule yet), so that a line never ends inside
// what a reader sees as one character: か + U+3099, 葛 + a variation
// selector, emoji joined by ZWJ, a flag of two regional indicators, CR LF.
// The classes come from engine/unicode/grapheme_data.inc, made by tools/graphemegen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kamiori {

enum class GraphemeClass : uint8_t {
  kOther,
  kCr,
  kLf,
  kControl,
  kExtend,
  kZwj,
  kRegionalIndicator,
  kPrepend,
  kSpacingMark,
  kL,
  kV,
  kT,
  kLv,
  kLvt,
  kExtendedPictographic,
};

GraphemeClass GraphemeClassOf(char32_t c);
// The same for every unit of the Basic Multilingual Plane, as a table.
const GraphemeClass* PlaneZeroGraphemeClasses();

// Decides boundaries while the text comes a code point at a time. Most rules
// look at the two code points around a boundary; two need more, kept here in
// two bytes: an emoji sequence (pictograph, marks, ZWJ before a pictograph)
// and whether a regional indicator is the first or second of its pair. So
// the state stands for all that went before: a caller that starts inside a
// text starts at a known boundary, e.g. after a line break, before or after
// which a cluster always ends.
class GraphemeBreaker {
 public:
  // Takes the next code point; returns whether a cluster boundary falls
  // before it (true for the text's first code point).
  bool Push(char32_t c);

  // The same for a code point of class Other, most of any text: only a
  // Prepend joins one to what went before (GB9b).
  bool PushOther() {
    const bool boundary = previous_ != GraphemeClass::kPrepend;
    previous_ = GraphemeClass::kOther;
    emoji_ = Emoji::kNone;
    oddRegionalIndicator_ = false;
    started_ = true;
    return boundary;
  }

 private:
  enum class Emoji : uint8_t { kNone, kPictograph, kPictographZwj };
  bool started_ = false;
  GraphemeClass previous_ = GraphemeClass::kOther;
  Emoji emoji_ = Emoji::kNone;
  bool oddRegionalIndicator_ = false;  // previous_ ends an odd run of them
};

// Terminal columns of one cluster, cluster[0 .. size): those of its first
// code point (ColumnWidth), and 2 for a flag, a pair of regional indicators.
int ClusterColumns(const char32_t* cluster, std::size_t size, bool ambiguousWide);

}  // namespace kamiori
