// Sixteen bytes at a time by the column measure: a character that the pass
// takes must be as many columns wide as its bytes, by either width of the
// ambiguous characters, for the line's width to come out as the table's.
#include <gtest/gtest.h>

#include <string>

#include "kamiori/cp932.h"
#include "engine/encoding/cp932_plain_run.h"
#include "engine/forms/cp932_text.h"

namespace kamiori {
namespace {

#if defined(__SSE2__)

// The bytes of one character at `at`, ASCII around it, and how many bytes
// the pass takes there: at most those before it when it is not plain.
uint32_t TakenWith(const std::string& character, size_t at) {
  std::string bytes(at, 'a');
  bytes += character;
  bytes.resize(40, 'a');
  return FindCp932PlainRun<Cp932Plain::kColumns>(reinterpret_cast<const uint8_t*>(bytes.data()), 100).bytes;
}

TEST(Cp932ColumnRunTest, TakesOnlyCharactersAsWideAsTheirBytes) {
  Policy narrow = kFilePolicy;
  narrow.measure = Measure::kColumns;
  Policy wide = narrow;
  wide.ambiguousWide = true;
  const Cp932Widths& narrowWidths = Cp932WidthsBy(narrow);
  const Cp932Widths& wideWidths = Cp932WidthsBy(wide);
  int taken = 0;
  for (unsigned b = 0; b <= 0xFF; ++b) {
    const uint8_t lead = static_cast<uint8_t>(b);
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const bool pair = cp932::IsLeadByte(lead);
      if (pair ? cp932::DecodeDouble(lead, static_cast<uint8_t>(trail)) < 0 : cp932::DecodeSingle(lead) < 0) continue;
      const std::string character = pair ? std::string{static_cast<char>(lead), static_cast<char>(trail)}
                                         : std::string{static_cast<char>(lead)};
      const unsigned index = lead | trail << 8;
      const uint8_t narrowWidth = pair ? narrowWidths.pair[index] : narrowWidths.single[lead];
      const uint8_t wideWidth = pair ? wideWidths.pair[index] : wideWidths.single[lead];
      // First, within the sixteen bytes, and last, its trail byte after them.
      for (size_t at : {size_t{0}, size_t{7}, size_t{15}}) {
        if (TakenWith(character, at) <= at) continue;
        ++taken;
        EXPECT_EQ(narrowWidth, character.size()) << std::hex << b << ' ' << trail << " at " << at;
        EXPECT_EQ(wideWidth, character.size()) << std::hex << b << ' ' << trail << " at " << at;
      }
      if (!pair) break;
    }
  }
  EXPECT_GT(taken, 3 * 6000);  // kana, kanji, the common marks and ASCII: nearly all in use
}

TEST(Cp932ColumnRunTest, TakesJapaneseTextAndItsCommonMarksWhole) {
  // 、。「」ー・ kanji, hiragana, katakana, half-width katakana, ASCII.
  const std::string text = "\x81\x41\x81\x42\x81\x75\x81\x76\x81\x5B\x81\x45\x88\x9F\x82\xA0\x83\x41\xB1 ab";
  const PlainRun run = FindCp932PlainRun<Cp932Plain::kColumns>(reinterpret_cast<const uint8_t*>(text.data()), 100);
  EXPECT_TRUE(run.whole);
  EXPECT_EQ(run.bytes, 16u);
}

#endif

}  // namespace
}  // namespace kamiori
