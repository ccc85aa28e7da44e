/*
 * Checks how GraphemeBreaker divides text into clusters, and how many columns ClusterColumns gives
 * a cluster. Boundaries feeds a text to a breaker one code point at a time and gathers the indices
 * where a cluster begins. Its result is compared with Unicode's published test file and with a
 * short table of cases from Japanese text. The column test calls ClusterColumns directly on single
 * clusters, without the breaker.
 */
#include "engine/unicode/grapheme_breaks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kamiori {
namespace {

// Indices of the code points a cluster begins at.
std::vector<std::size_t> Boundaries(const std::u32string& text) {
  std::vector<std::size_t> boundaries;
  // A new breaker for each text, because the answer for a code point depends on those pushed
  // before it.
  GraphemeBreaker breaker;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (breaker.Push(text[i])) boundaries.push_back(i);
  return boundaries;
}

// Unicode's own test of the rules, one case a line:
// "÷ 0061 × 0308 ÷ 0062 ÷	# comment", ÷ a boundary and × none.
TEST(GraphemeBreaks, PassEveryLineOfUnicodesTest) {
  std::ifstream in(KAMIORI_GRAPHEME_BREAK_TEST);
  // A missing data file skips the test rather than failing it, so a machine without the Unicode
  // data can still run the rest.
  if (!in) GTEST_SKIP() << KAMIORI_GRAPHEME_BREAK_TEST << " is missing (unicode-data; tools/setup.sh installs it)";
  std::string version;
  // The first line names the version and must be taken off before the cases are read.
  std::getline(in, version);
  EXPECT_NE(version.find("-15.0.0"), std::string::npos) << "not the Unicode of ICU 72: " << version;
  int cases = 0;
  int lineNumber = 1;
  for (std::string line; std::getline(in, line); ++lineNumber) {
    const std::string fields = line.substr(0, line.find('#'));
    if (fields.find_first_not_of(" \t") == std::string::npos) continue;
    std::u32string text;
    std::vector<std::size_t> expected;
    std::istringstream words(fields);
    for (std::string word; words >> word;) {
      if (word == "\xC3\xB7") {  // ÷
        // The ÷ that opens a line comes while the text is still empty and is passed over here;
        // index 0 is put in front afterwards.
        if (!text.empty()) expected.push_back(text.size());
      } else if (word != "\xC3\x97") {  // ×
        text += static_cast<char32_t>(std::stoul(word, nullptr, 16));
      }
    }
    // The breaker reports a boundary before each cluster, not at the end.
    expected.insert(expected.begin(), 0);
    // Drops the closing ÷. For 0061 × 0308 ÷ 0062 the list goes from 2, 3 to 0, 2, 3 and ends as
    // 0, 2.
    expected.pop_back();
    EXPECT_EQ(Boundaries(text), expected) << "line " << lineNumber << ": " << line;
    ++cases;
  }
  // Without a floor on the count, an empty or cut-off file would pass with nothing compared.
  EXPECT_GT(cases, 600);
}

struct ClusterCase {
  const char* what;
  std::u32string text;
  std::vector<std::size_t> boundaries;
};

// What Japanese text meets.
TEST(GraphemeBreaks, KeepTogetherWhatJapaneseTextHolds) {
  // Regional indicators pair from the left, so three of them and four of them both give boundaries
  // 0 and 2.
  const ClusterCase cases[] = {
      {"か and a combining voiced mark", U"か\u3099き", {0, 2}},
      {"葛 and an ideographic variation selector", U"葛\U000E0100城", {0, 2}},
      {"a family joined by ZWJ", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", {0}},
      {"ZWJ not after a pictograph joins nothing", U"a\u200D\U0001F469", {0, 2}},
      {"a flag", U"\U0001F1EF\U0001F1F5", {0}},
      {"three regional indicators: a flag and one left over", U"\U0001F1EF\U0001F1F5\U0001F1FA", {0, 2}},
      {"two flags", U"\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8", {0, 2}},
      {"a skin tone", U"\U0001F44D\U0001F3FD。", {0, 2}},
      {"CR LF", U"あ\r\nい", {0, 1, 3}},
      {"LF CR", U"\n\r", {0, 1}},
      {"a half-width voiced mark", U"ｶﾞ", {0}},
      {"a combining mark after a line break stands alone", U"\n\u3099", {0, 1}},
  };
  for (const ClusterCase& c : cases) EXPECT_EQ(Boundaries(c.text), c.boundaries) << c.what;
}

TEST(GraphemeBreaks, ClusterColumnsAreThoseOfTheFirstCodePoint) {
  struct Case {
    const char* what;
    std::u32string cluster;
    // Matters to characters of ambiguous width: α is 1 column when false and 2 when true.
    bool ambiguousWide;
    int columns;
  };
  // A flag needs both its code points to be 2 columns wide, as one regional indicator alone is 1.
  // Marks, skin tones and joined pictographs add nothing to the width.
  const Case cases[] = {
      {"か and a voiced mark", U"か\u3099", false, 2},
      {"e and an acute accent", U"e\u0301", false, 1},
      {"a flag", U"\U0001F1EF\U0001F1F5", false, 2},
      {"a lone regional indicator", U"\U0001F1EF", false, 1},
      {"a thumb with a skin tone", U"\U0001F44D\U0001F3FD", false, 2},
      {"a family", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", false, 2},
      {"an ambiguous Greek letter, narrow", U"α", false, 1},
      {"an ambiguous Greek letter, wide", U"α", true, 2},
      {"CR LF", U"\r\n", false, 0},
      {"nothing", U"", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClusterColumns(c.cluster.data(), c.cluster.size(), c.ambiguousWide), c.columns) << c.what;
  }
}

}  // namespace
}  // namespace kamiori
