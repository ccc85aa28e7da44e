#include "engine/unicode/phrase_breaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "utf.h"

namespace kamiori {
namespace {

std::vector<bool> WholeText(const std::u32string& text) {
  std::unique_ptr<bool[]> breaks(new bool[text.size() + 1]);
  FindPhraseBreaks(text.data(), text.size(), breaks.get());
  return std::vector<bool>(breaks.get(), breaks.get() + text.size());
}

std::vector<std::size_t> BreakIndices(const std::u32string& text) {
  std::vector<std::size_t> indices;
  const std::vector<bool> breaks = WholeText(text);
  for (std::size_t i = 0; i < breaks.size(); ++i)
    if (breaks[i]) indices.push_back(i);
  return indices;
}

// A long text of real prose, line breaks and all.
std::u32string Prose() {
  std::ifstream in(KAMIORI_CASE_DIR "/phrase_parity/corpus/rashomon.txt", std::ios::binary);
  return ToUtf32(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The package's own examples of its Japanese parser.
TEST(PhraseBreaks, SplitsThePackagesExamples) {
  EXPECT_EQ(BreakIndices(U"今日は天気です。"), (std::vector<std::size_t>{3}));
  EXPECT_EQ(BreakIndices(U"今日は天気です"), (std::vector<std::size_t>{3}));
  EXPECT_EQ(BreakIndices(U"本日は晴天です。"), (std::vector<std::size_t>{3}));
}

// "[" scores high before a boundary (UW4), and would begin a phrase.
TEST(PhraseBreaks, NeverBreaksBeforeTheFirstCodePoint) {
  for (const std::u32string text : {U"", U"[", U"[注", U"[注]", U"[注]は一つ", U"。。。。"}) {
    const std::vector<bool> breaks = WholeText(text);
    EXPECT_TRUE(breaks.empty() || !breaks[0]) << text.size();
  }
}

// A caller that holds a window of a longer text decides its boundaries from
// the window and kPhraseLookBehind + kPhraseLookAhead code points around it.
TEST(PhraseBreaks, AWindowGetsTheWholeTextsBoundaries) {
  const std::u32string text = Prose();
  ASSERT_GT(text.size(), 5000u);
  const std::vector<bool> whole = WholeText(text);
  std::mt19937 random(7);
  std::vector<std::pair<std::size_t, std::size_t>> windows = {
      {0, 1}, {0, 4}, {1, 2}, {2, 6}, {3, 4}, {text.size() - 1, text.size()}, {text.size() - 3, text.size()}};
  for (int k = 0; k < 300; ++k) {
    const std::size_t first = random() % text.size();
    windows.push_back({first, first + 1 + random() % 40});
  }
  for (const auto& [first, last] : windows) {
    const std::size_t end = std::min(last, text.size());
    // The window's neighbourhood alone, so that reading past it shows.
    const std::size_t from = first >= kPhraseLookBehind ? first - kPhraseLookBehind : 0;
    const std::size_t to = std::min(text.size(), end + kPhraseLookAhead);
    const std::u32string near(text, from, to - from);
    std::vector<char> got(end - first, 2);
    FindPhraseBreaks(near.data(), near.size(), first - from, end - from, reinterpret_cast<bool*>(got.data()));
    for (std::size_t i = first; i < end; ++i) {
      // A window that starts inside the text has no text start to break at:
      // its neighbourhood's first code point is not where the text begins.
      if (from > 0 || i > 0) {
        ASSERT_EQ(got[i - first], whole[i] ? 1 : 0) << "window " << first << ".." << last << " at " << i;
      }
    }
  }
}

TEST(PhraseBreaks, ABreakerStartsAfreshAfterFinish) {
  const std::u32string first = U"吾輩は猫である。名前はまだ無い。";
  const std::u32string second = U"今日は天気です。";
  PhraseBreaker breaker;
  for (char32_t c : first) breaker.Push(c);
  breaker.Finish();
  std::vector<bool> pushed;
  for (std::size_t n = 0; n < second.size(); ++n) {
    const bool isBreak = breaker.Push(second[n]);
    if (n >= 2) pushed.push_back(isBreak);  // the boundary before second[n - 2]
  }
  const std::array<bool, 2> tail = breaker.Finish();
  pushed.insert(pushed.end(), tail.begin(), tail.end());
  EXPECT_EQ(pushed, WholeText(second));
}

}  // namespace
}  // namespace kamiori
