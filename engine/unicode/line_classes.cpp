/*
 * Folds the line rules for a UTF-16 unit into one byte of flags, so that a single look-up answers
 * them together. A table is filled in layers: first the marks of the chosen kinsoku, then quotes,
 * spaces and word characters, last the rare units found from the grapheme and width tables.
 * LineClasses picks one of eight tables by its three switches, and each is built when first asked
 * for.
 */
#include "engine/unicode/line_classes.h"

#include <array>

#include "engine/unicode/east_asian_width.h"
#include "engine/unicode/grapheme_breaks.h"
#include "engine/encoding/unit_info.h"

namespace kamiori {
namespace {

// Closing brackets and quotes; ")" and "）" are among the marks below.
constexpr char16_t kClosingBrackets[] = u"」』］｝〕〉》】〙〗〟’”｣]}";
// Apart from the closing brackets because words without jis takes only those.
constexpr char16_t kNoStartJisOthers[] =
    u"ゝゞヽヾ々〻"                  // iteration marks
    u"ーｰ"                          // prolonged sound marks
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    u"‐〜～゠–"                      // hyphens
    u"・：；！？‼⁇⁈⁉:;!?"
    u"、。，．｡､,.）)";
constexpr char16_t kOpeningBrackets[] = u"「『（［｛〔〈《【〘〖〝‘“｢([{";
// These are all in kNoStartJisOthers too, so under jis a mark that may hang also never begins a
// line; the half-width ｡ and ､ may not begin one but do not hang.
constexpr char16_t kHangsJis[] = u"、。，．,.）)";
constexpr char16_t kInseparable[] = u"…‥—―";

void Mark(std::array<uint8_t, 0x10000>& classes, const char16_t* units, uint8_t bit) {
  // Adds the bit and keeps earlier ones: with jis and words, ")" ends up as 0x01 | 0x04 | 0x08 =
  // 0x0D.
  for (const char16_t* p = units; *p; ++p) classes[*p] |= bit;
}

std::array<uint8_t, 0x10000> MakeLineClasses(bool jis, bool words, bool columns) {
  std::array<uint8_t, 0x10000> classes{};
  const uint8_t* const info = UnitInfo();
  if (jis) {
    Mark(classes, kClosingBrackets, kLineNoStart);
    Mark(classes, kNoStartJisOthers, kLineNoStart);
    // Small katakana for Ainu, ㇰ to ㇿ, and half-width ｧ to ｯ.
    for (char16_t u = u'\u31F0'; u <= u'\u31FF'; ++u) classes[u] |= kLineNoStart;
    for (char16_t u = u'\uFF67'; u <= u'\uFF6F'; ++u) classes[u] |= kLineNoStart;
    Mark(classes, kHangsJis, kLineHangs);
    Mark(classes, kInseparable, kLineInseparable);
  } else {
    for (uint32_t u = 0; u <= 0xFFFF; ++u) {
      if (info[u] & kUnitHangingMark) classes[u] |= kLineNoStart | kLineHangs;
    }
    if (words) Mark(classes, kClosingBrackets, kLineNoStart);
  }
  if (jis || words) {
    Mark(classes, kOpeningBrackets, kLineNoEnd);
    Mark(classes, u"\"'", kLineQuote);
    classes[u' '] |= kLineSpace;
  }
  if (words) {
    // Starts just past the space, which therefore ends a word.
    for (char16_t u = u'!'; u <= u'~'; ++u) classes[u] |= kLineNarrow;
    // Latin letters of Latin-1 and Latin Extended-A and -B, but × and ÷.
    for (char16_t u = u'\u00C0'; u <= u'\u024F'; ++u) classes[u] |= kLineNarrow;
    classes[u'\u00D7'] &= static_cast<uint8_t>(~kLineNarrow);
    classes[u'\u00F7'] &= static_cast<uint8_t>(~kLineNarrow);
  }
  const GraphemeClass* const graphemes = PlaneZeroGraphemeClasses();
  const uint8_t* const columnWidths = columns ? PlaneZeroColumnWidths(false) : nullptr;
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    // Widths are only compared with 0, so asking for ambiguous units as narrow changes nothing
    // here.
    const bool rare = graphemes[u] != GraphemeClass::kOther || (columns && columnWidths[u] == 0);
    if (rare) classes[u] |= kLineRare;
  }
  return classes;
}

template <bool kJis, bool kWords, bool kColumns>
const uint8_t* Table() {
  static const std::array<uint8_t, 0x10000> classes = MakeLineClasses(kJis, kWords, kColumns);
  return classes.data();
}

}  // namespace

const uint8_t* LineClasses(bool jis, bool words, bool columns) {
  // The order must match the index below: jis and columns without words give 4 + 0 + 1 = 5,
  // Table<true, false, true>.
  static const uint8_t* (*const tables[8])() = {
      Table<false, false, false>, Table<false, false, true>, Table<false, true, false>, Table<false, true, true>,
      Table<true, false, false>,  Table<true, false, true>,  Table<true, true, false>,  Table<true, true, true>};
  return tables[(jis ? 4 : 0) | (words ? 2 : 0) | (columns ? 1 : 0)]();
}

}  // namespace kamiori
