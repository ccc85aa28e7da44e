/*
 * Builds tables that give each of the 65,536 UTF-16 units a byte of line-breaking flags, so that a
 * lookup is one index. String sets, ranges and per-unit properties are ORed into one plain table;
 * the column table starts as a copy of it and adds kLineRare to units of zero width.
 */
#include "engine/line_classes.h"

#include <array>

#include "engine/east_asian_width.h"
#include "engine/grapheme_breaks.h"
#include "engine/unit_info.h"

namespace kamiori {
namespace {

constexpr char16_t kNoStartJis[] =
    u"」』）］｝〕〉》】〙〗〟’”｣]}"  // closing brackets and quotes; ")" hangs, below
    u"ゝゞヽヾ々〻"                  // iteration marks
    u"ーｰ"                          // prolonged sound marks
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    u"・：；！？‼⁇⁈⁉:;!?"
    u"、。，．｡､,.)";
constexpr char16_t kNoEndJis[] = u"「『（［｛〔〈《【〘〖〝‘“｢([{";
// Each unit here is also in kNoStartJis, so it carries both flags: 。 has at least 0x01 | 0x04 =
// 0x05.
constexpr char16_t kHangsJis[] = u"、。，．,.）)";

std::array<uint8_t, 0x10000> MakeLineClasses() {
  std::array<uint8_t, 0x10000> classes{};
  for (const char16_t* p = kNoStartJis; *p; ++p) classes[*p] |= kLineNoStartJis;
  // Small katakana for Ainu, ㇰ to ㇿ, and half-width ｧ to ｯ.
  for (char16_t u = u'\u31F0'; u <= u'\u31FF'; ++u) classes[u] |= kLineNoStartJis;
  for (char16_t u = u'\uFF67'; u <= u'\uFF6F'; ++u) classes[u] |= kLineNoStartJis;
  for (const char16_t* p = kNoEndJis; *p; ++p) classes[*p] |= kLineNoEndJis;
  for (const char16_t* p = kHangsJis; *p; ++p) classes[*p] |= kLineHangsJis;
  const uint8_t* const info = UnitInfo();
  // The counter is wider than a unit because a char16_t would wrap from 0xFFFF to 0 and never end
  // the loop.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    if (info[u] & kUnitHangingMark) classes[u] |= kLineWindowMark;
    const bool word = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
    if (word) classes[u] |= kLineWord;
    if (GraphemeClassOf(u) != GraphemeClass::kOther) classes[u] |= kLineRare;
  }
  return classes;
}

std::array<uint8_t, 0x10000> MakeColumnLineClasses() {
  std::array<uint8_t, 0x10000> classes = MakeLineClasses();
  const uint8_t* const columns = PlaneZeroColumnWidths(false);
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    if (columns[u] == 0) classes[u] |= kLineRare;
  }
  return classes;
}

}  // namespace

// Each table is built at the first call that asks for it, and its pointer stays valid until the
// program exits.
const uint8_t* LineClasses(bool columns) {
  if (columns) {
    static const std::array<uint8_t, 0x10000> classes = MakeColumnLineClasses();
    return classes.data();
  }
  static const std::array<uint8_t, 0x10000> classes = MakeLineClasses();
  return classes.data();
}

}  // namespace kamiori
