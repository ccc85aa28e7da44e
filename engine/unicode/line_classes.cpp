#include "engine/unicode/line_classes.h"

#include <array>

#include "engine/unicode/east_asian_width.h"
#include "engine/unicode/grapheme_breaks.h"
#include "engine/encoding/unit_info.h"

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
constexpr char16_t kHangsJis[] = u"、。，．,.）)";

std::array<uint8_t, 0x10000> MakeLineClasses() {
  std::array<uint8_t, 0x10000> classes{};
  for (const char16_t* p = kNoStartJis; *p; ++p) classes[*p] |= kLineNoStartJis;
  // Small katakana for Ainu, ㇰ to ㇿ, and half-width ｧ to ｯ.
  for (char16_t u = u'\u31F0'; u <= u'\u31FF'; ++u) classes[u] |= kLineNoStartJis;
  for (char16_t u = u'\uFF67'; u <= u'\uFF6F'; ++u) classes[u] |= kLineNoStartJis;
  for (const char16_t* p = kNoEndJis; *p; ++p) classes[*p] |= kLineNoEndJis;
  for (const char16_t* p = kHangsJis; *p; ++p) classes[*p] |= kLineHangsJis;
  for (char16_t u = u'0'; u <= u'9'; ++u) classes[u] |= kLineWord;
  for (char16_t u = u'A'; u <= u'Z'; ++u) classes[u] |= kLineWord;
  for (char16_t u = u'a'; u <= u'z'; ++u) classes[u] |= kLineWord;
  const uint8_t* const info = UnitInfo();
  const GraphemeClass* const graphemes = PlaneZeroGraphemeClasses();
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    classes[u] |= static_cast<uint8_t>(((info[u] & kUnitHangingMark) ? kLineWindowMark : 0) |
                                       (graphemes[u] != GraphemeClass::kOther ? kLineRare : 0));
  }
  return classes;
}

std::array<uint8_t, 0x10000> MakeColumnLineClasses() {
  std::array<uint8_t, 0x10000> classes = MakeLineClasses();
  const uint8_t* const columns = PlaneZeroColumnWidths(false);
  for (uint32_t u = 0; u <= 0xFFFF; ++u) classes[u] |= static_cast<uint8_t>(columns[u] == 0 ? kLineRare : 0);
  return classes;
}

}  // namespace

const uint8_t* LineClasses(bool columns) {
  if (columns) {
    static const std::array<uint8_t, 0x10000> classes = MakeColumnLineClasses();
    return classes.data();
  }
  static const std::array<uint8_t, 0x10000> classes = MakeLineClasses();
  return classes.data();
}

}  // namespace kamiori
