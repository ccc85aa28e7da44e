// Properties of the rules beyond the window's over random texts and random
// combinations of them: nothing is lost and every line of the text is kept;
// no line ends inside a grapheme cluster; with fit no line is wider than the
// width; with jis no prohibited character begins or ends a line where
// another break was possible; with words no run of letters and digits that
// fits on a line is cut; with phrases a line ends at the last phrase
// boundary that fits, or inside a phrase wider than the line; streaming in
// any pieces gives the whole-text result.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "case_text.h"
#include "line_class_sets.h"
#include "engine/unicode/east_asian_width.h"
#include "engine/unicode/grapheme_breaks.h"
#include "engine/unicode/line_classes.h"
#include "engine/planned/planned_bounds.h"
#include "engine/unicode/phrase_breaks.h"
#include "kamiori/reshaper.h"
#include "kamiori/stream_reshaper.h"
#include "engine/encoding/unit_info.h"

namespace kamiori {
namespace {

constexpr char16_t kPad = u'#';  // never in the random texts

std::u16string RandomText(std::mt19937& rng, size_t length) {
  static const std::u16string kPool =
      u"あいうえお漢字テスト"      // double-byte
      u"」』〙）！？‼ー々ゝぁっャ、。，．・"  // may not begin a line
      u"「『（［"                  // may not end one
      u"abcdeXYZ0123    "          // words and spaces
      u",.()[]{}:;!?"              // ASCII marks
      u"ｱｲｳｰｯ｣｢"                   // half-width katakana
      u"§°○é한\uE000\u3099";        // ambiguous, two-byte UTF-8, wide, one byte, joining
  // Grapheme clusters of several characters.
  static const std::u16string kClusters[] = {
      u"か\u3099", u"葛\U000E0100", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", u"\U0001F1EF\U0001F1F5",
      u"\U0001F44D\U0001F3FD", u"e\u0301\u0302"};
  std::u16string text;
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_int_distribution<size_t> poolIndex(0, kPool.size() - 1);
  while (text.size() < length) {
    const int r = pick(rng);
    if (r < 6) {
      text += u"\r\n";
    } else if (r < 7) {
      text += u'\r';
    } else if (r < 9) {
      text += r == 7 ? u"\U0001F600" : u"\U0002000B";
    } else if (r < 12) {
      text += kClusters[rng() % std::size(kClusters)];
    } else if (r < 25) {
      // A word of random length, sometimes longer than the line.
      for (int n = 1 + static_cast<int>(rng() % 12); n > 0; --n) text += static_cast<char16_t>(u'a' + rng() % 26);
    } else {
      text += kPool[poolIndex(rng)];
    }
  }
  return text;
}

Policy RandomPolicy(std::mt19937& rng) {
  Policy policy = rng() % 4 ? kFilePolicy : kBoxPolicy;
  do {
    policy.fit = rng() % 3 == 0;
    policy.kinsoku = rng() % 2 ? Kinsoku::kJis : Kinsoku::kWindow;
    policy.words = rng() % 2;
    policy.pad = rng() % 4 == 0 ? kPad : 0;
    policy.measure = static_cast<Measure>(rng() % 3);
    policy.ambiguousWide = policy.measure == Measure::kColumns && rng() % 2;
    policy.phrases = rng() % 4 == 0;
  } while (!policy.PlansLines());
  return policy;
}

// The policy as a failure names it.
std::string Show(const Policy& p) {
  const char* const measures[] = {"cp932", "utf-8", "columns"};
  return std::string(p.keepsLoneCr ? "file" : "box") + (p.fit ? " fit" : "") +
         (p.kinsoku == Kinsoku::kJis ? " jis" : "") + (p.words ? " words" : "") + (p.phrases ? " phrases" : "") +
         (p.pad ? " pad" : "") + " " + measures[static_cast<int>(p.measure)] + (p.ambiguousWide ? " wide" : "");
}

// The window's edges absorb a CR alone that begins a line, as the end of the
// line before; which ones begin a line depends on where the lines end, so
// the texts for those edges have none.
void LeaveOutLoneCrs(std::u16string& text, const Policy& policy) {
  if (policy.keepsLoneCr) return;
  std::u16string kept;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' || (i + 1 < text.size() && text[i + 1] == u'\n')) kept += text[i];
  }
  text = kept;
}

// The characters of a line: a surrogate pair is one.
std::vector<std::u16string_view> Characters(std::u16string_view line) {
  std::vector<std::u16string_view> chars;
  for (size_t i = 0; i < line.size();) {
    const bool pair = i + 1 < line.size() && line[i] >= 0xD800 && line[i] <= 0xDBFF && line[i + 1] >= 0xDC00 &&
                      line[i + 1] <= 0xDFFF;
    chars.push_back(line.substr(i, pair ? 2 : 1));
    i += pair ? 2 : 1;
  }
  return chars;
}

int CharWidth(std::u16string_view c, const Policy& policy) {
  const char32_t cp = c.size() == 2 ? 0x10000 + ((c[0] - 0xD800) << 10) + (c[1] - 0xDC00) : c[0];
  switch (policy.measure) {
    case Measure::kCp932:
      return c.size() == 2 ? 2 : UnitByteWidth(c[0]);
    case Measure::kUtf8:
      return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    case Measure::kColumns:
      return ColumnWidth(cp, policy.ambiguousWide);
  }
  return 0;
}

std::u32string CodePoints(std::u16string_view units) {
  std::u32string codes;
  for (std::u16string_view c : Characters(units)) {
    codes += c.size() == 2 ? 0x10000 + ((c[0] - 0xD800) << 10) + (c[1] - 0xDC00) : c[0];
  }
  return codes;
}

// The extended grapheme clusters of a line (the breaker is checked against
// Unicode's own test file).
std::vector<std::u16string_view> Clusters(std::u16string_view line) {
  std::vector<std::u16string_view> clusters;
  GraphemeBreaker breaker;
  size_t at = 0;
  for (std::u16string_view c : Characters(line)) {
    const char32_t code = CodePoints(c)[0];
    if (breaker.Push(code) || clusters.empty()) {
      clusters.push_back(line.substr(at, c.size()));
    } else {
      clusters.back() = line.substr(clusters.back().data() - line.data(), clusters.back().size() + c.size());
    }
    at += c.size();
  }
  return clusters;
}

// A cluster counts the bytes of its characters; in columns, its first
// character's or a flag's.
int ClusterWidth(std::u16string_view cluster, const Policy& policy) {
  if (policy.measure == Measure::kColumns) {
    const std::u32string codes = CodePoints(cluster);
    return ClusterColumns(codes.data(), codes.size(), policy.ambiguousWide);
  }
  int width = 0;
  for (std::u16string_view c : Characters(cluster)) width += CharWidth(c, policy);
  return width;
}

int LineWidth(std::u16string_view line, const Policy& policy) {
  int width = 0;
  for (std::u16string_view c : Clusters(line)) width += ClusterWidth(c, policy);
  return width;
}

// The result's lines, without their CR LF and padding.
std::vector<std::u16string> ResultLines(const std::u16string& result, const Policy& policy, int32_t width) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t pos; (pos = result.find(u"\r\n", start)) != std::u16string::npos; start = pos + 2) {
    std::u16string line = result.substr(start, pos - start);
    if (policy.pad) {
      const size_t kept = line.find_last_not_of(kPad) + 1;
      EXPECT_EQ(LineWidth(line, policy), std::max(width, LineWidth(line.substr(0, kept), policy)));
      line.resize(kept);
    }
    lines.push_back(line);
  }
  EXPECT_EQ(start, result.size()) << "the result ends with CR LF";
  return lines;
}

// The text's lines as the policy keeps them.
std::vector<std::u16string> TextLines(const std::u16string& text, const Policy& policy) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t pos; (pos = text.find(u"\r\n", start)) != std::u16string::npos; start = pos + 2) {
    lines.push_back(text.substr(start, pos - start));
  }
  lines.push_back(text.substr(start));
  if (text.empty()) return {};
  if (!policy.keepsFirstBreak && text.compare(0, 2, u"\r\n") == 0) lines.erase(lines.begin());
  if (policy.dropsEmptyLastLine && lines.back().empty()) lines.pop_back();
  return lines;
}

// One text line and the result lines made of it, each beginning at a unit of
// the text line.
struct Group {
  std::u16string text;
  std::vector<std::u16string> lines;
  std::vector<size_t> starts;
};

// Every text line is one or more whole result lines, in order: nothing is
// lost, added or moved across the text's line breaks; with words, but the
// spaces at a break.
std::vector<Group> Groups(const std::u16string& text, const std::u16string& result, const Policy& policy,
                          int32_t width) {
  const std::vector<std::u16string> lines = ResultLines(result, policy, width);
  std::vector<Group> groups;
  size_t next = 0;
  // By the window's edges a text line that ends in a hung mark (a line of
  // two characters or more wider than the width) is followed by an empty one.
  const auto passEmptyLineAfterHungMark = [&] {
    if (!policy.endsLineAfterMark && !groups.empty() && next < lines.size() && lines[next].empty()) {
      const std::u16string& before = groups.back().lines.back();
      if (Clusters(before).size() >= 2 && LineWidth(before, policy) > width) ++next;
    }
  };
  for (const std::u16string& textLine : TextLines(text, policy)) {
    passEmptyLineAfterHungMark();
    Group group{textLine, {}, {}};
    size_t at = 0;
    do {
      if (next == lines.size()) {
        ADD_FAILURE() << "the result ends before the text line " << test::ShowUnits(textLine);
        return groups;
      }
      const std::u16string& line = lines[next++];
      if (policy.Words() && at == 0 && textLine.compare(0, line.size(), line) != 0) {
        // Indentation that only spaces would fill the first line with goes
        // with the break at its end.
        at = std::min(textLine.find_first_not_of(u' '), textLine.size());
        EXPECT_GT(LineWidth(textLine.substr(0, at), policy) + LineWidth(line, policy), width)
            << "the indentation of " << test::ShowUnits(textLine) << " went, though the line had room";
      }
      EXPECT_EQ(test::ShowUnits(textLine.substr(at, line.size())), test::ShowUnits(line))
          << "in " << test::ShowUnits(textLine) << " at " << at;
      group.starts.push_back(at);
      group.lines.push_back(line);
      at += line.size();
      if (policy.Words()) {
        size_t after = std::min(textLine.find_first_not_of(u' ', at), textLine.size());
        // A space that a mark joins is a cluster, not a space of the break.
        if (after > at && after < textLine.size()) {
          const GraphemeClass joins = GraphemeClassOf(CodePoints(std::u16string_view(textLine).substr(after, 2))[0]);
          if (joins == GraphemeClass::kExtend || joins == GraphemeClass::kZwj || joins == GraphemeClass::kSpacingMark) {
            --after;
          }
        }
        at = after;
      }
    } while (at < textLine.size());
    for (size_t i = 0; i + 1 < group.lines.size(); ++i) {
      EXPECT_FALSE(group.lines[i].empty()) << test::ShowUnits(text) << " -> " << test::ShowUnits(result);
    }
    groups.push_back(group);
  }
  passEmptyLineAfterHungMark();
  EXPECT_EQ(next, lines.size()) << "result lines beyond the text " << test::ShowUnits(text) << " -> "
                                << test::ShowUnits(result);
  return groups;
}

std::u16string Last(const std::u16string& line) { return std::u16string(Characters(line).back()); }
std::u16string First(const std::u16string& line) { return std::u16string(Characters(line).front()); }

// The sets as the README states them, never the engine's own table: a
// member the engine lacks or has too many must show in the results.
const std::array<uint8_t, 0x10000>& ClassesOf(const Policy& policy) {
  static const std::vector<std::array<uint8_t, 0x10000>> tables = {
      test::ExpectedLineClasses(false, false), test::ExpectedLineClasses(false, true),
      test::ExpectedLineClasses(true, false), test::ExpectedLineClasses(true, true)};
  return tables[(policy.kinsoku == Kinsoku::kJis ? 2 : 0) + (policy.Words() ? 1 : 0)];
}
uint8_t ClassOf(const std::u16string& c, const Policy& policy) { return c.size() == 1 ? ClassesOf(policy)[c[0]] : 0; }

class RuleProperties : public ::testing::Test {
 protected:
  void SetUp() override { rng_.seed(20261216); }
  std::mt19937 rng_;
};

TEST_F(RuleProperties, KeepEveryCharacterAndEveryLineOfTheText) {
  for (int round = 0; round < 1500; ++round) {
    std::u16string text = RandomText(rng_, rng_() % 200);
    const int32_t width = 1 + static_cast<int32_t>(rng_() % 24);
    const Policy policy = RandomPolicy(rng_);
    LeaveOutLoneCrs(text, policy);
    SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(width) + " " + Show(policy));
    Groups(text, Reshape(text, width, policy), policy, width);
    if (HasFailure()) return;
  }
}

TEST_F(RuleProperties, FitKeepsEveryLineWithinTheWidth) {
  for (int round = 0; round < 1500; ++round) {
    std::u16string text = RandomText(rng_, rng_() % 200);
    const int32_t width = 1 + static_cast<int32_t>(rng_() % 24);
    Policy policy = RandomPolicy(rng_);
    LeaveOutLoneCrs(text, policy);
    policy.fit = true;
    SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(width) + " " + Show(policy));
    for (const Group& group : Groups(text, Reshape(text, width, policy), policy, width)) {
      for (const std::u16string& line : group.lines) {
        if (Clusters(line).size() > 1) {
          ASSERT_LE(LineWidth(line, policy), width) << test::ShowUnits(line);
        }
      }
    }
  }
}

// Without fit a line may pass the width by one hung mark, no more.
TEST_F(RuleProperties, HangingPassesTheWidthByOneMarkAtMost) {
  for (int round = 0; round < 1500; ++round) {
    std::u16string text = RandomText(rng_, rng_() % 200);
    const int32_t width = 1 + static_cast<int32_t>(rng_() % 24);
    Policy policy = RandomPolicy(rng_);
    LeaveOutLoneCrs(text, policy);
    policy.fit = false;
    policy.pad = 0;
    if (!policy.PlansLines()) policy.words = true;
    SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(width) + " " + Show(policy));
    for (const Group& group : Groups(text, Reshape(text, width, policy), policy, width)) {
      for (const std::u16string& line : group.lines) {
        if (Clusters(line).size() <= 1 || LineWidth(line, policy) <= width) continue;
        ASSERT_TRUE(ClassOf(Last(line), policy) & kLineHangs) << test::ShowUnits(line);
        const std::u16string before = line.substr(0, line.size() - 1);
        if (Clusters(before).size() > 1) ASSERT_LE(LineWidth(before, policy), width) << test::ShowUnits(line);
      }
    }
  }
}

// Where a prohibited character meets a break the rules inserted, the line
// before it had no other place to break.
TEST_F(RuleProperties, JisMovesProhibitedCharactersWherePossible) {
  for (int round = 0; round < 1500; ++round) {
    std::u16string text = RandomText(rng_, rng_() % 200);
    const int32_t width = 1 + static_cast<int32_t>(rng_() % 24);
    Policy policy = RandomPolicy(rng_);
    LeaveOutLoneCrs(text, policy);
    policy.kinsoku = Kinsoku::kJis;
    policy.words = false;
    policy.phrases = false;
    const auto& classes = ClassesOf(policy);
    SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(width) + " " + Show(policy));
    for (const Group& group : Groups(text, Reshape(text, width, policy), policy, width)) {
      for (size_t i = 0; i + 1 < group.lines.size(); ++i) {
        const std::u16string& line = group.lines[i];
        const bool bad = (ClassOf(First(group.lines[i + 1]), policy) & kLineNoStart) ||
                         (ClassOf(Last(line), policy) & kLineNoEnd);
        if (!bad) continue;
        const std::vector<std::u16string_view> clusters = Clusters(line);
        for (size_t j = 1; j < clusters.size(); ++j) {
          const size_t q = static_cast<size_t>(clusters[j].data() - line.data());
          const bool closingQuote = (classes[line[q]] & kLineQuote) && line[q - 1] != u' ';
          const bool openingQuote = (classes[line[q - 1]] & kLineQuote) && (q == 1 || line[q - 2] == u' ');
          const bool inseparable = classes[line[q]] & classes[line[q - 1]] & kLineInseparable;
          ASSERT_TRUE((classes[line[q]] & kLineNoStart) || (classes[line[q - 1]] & kLineNoEnd) || closingQuote ||
                      openingQuote || inseparable)
              << test::ShowUnits(line) << " | " << test::ShowUnits(group.lines[i + 1]) << ": could break at " << q;
        }
      }
    }
  }
}

// The span of text line t that kinsoku and words keep on one line with the
// word that unit `at` stands in: its clusters, the closing marks after it and
// the opening ones before it (spaces between or not), and the clusters and
// words that those touch, and so on outwards.
std::pair<size_t, size_t> KeptTogether(const std::u16string& t, size_t at, const Policy& policy) {
  const auto cls = [&](size_t i) { return ClassOf(t.substr(i, 1), policy); };
  std::vector<size_t> starts;  // of the clusters, and the line's end
  for (std::u16string_view c : Clusters(t)) starts.push_back(static_cast<size_t>(c.data() - t.data()));
  starts.push_back(t.size());
  const auto clusterStart = [&](size_t i) { return *std::prev(std::upper_bound(starts.begin(), starts.end(), i)); };
  const auto clusterEnd = [&](size_t i) { return *std::lower_bound(starts.begin(), starts.end(), i); };
  size_t begin = at, end = at;
  for (;;) {
    size_t b = clusterStart(begin), e = clusterEnd(end);
    while (b > 0 && (cls(b - 1) & cls(b) & kLineNarrow)) b = clusterStart(b - 1);
    while (e < t.size() && (cls(e - 1) & cls(e) & kLineNarrow)) e = clusterEnd(e + 1);
    const size_t next = t.find_first_not_of(u' ', e);
    // (A mark joined to the last space keeps the spaces.)
    if (e < t.size() && next != std::u16string::npos &&
        ((cls(e - 1) & kLineNoEnd) || (cls(next) & kLineNoStart) || clusterStart(next) < next)) {
      e = clusterEnd(next + 1);
    }
    const size_t last = b > 0 ? t.find_last_not_of(u' ', b - 1) : std::u16string::npos;
    if (last != std::u16string::npos && ((cls(last) & kLineNoEnd) || (cls(b) & kLineNoStart))) b = clusterStart(last);
    if (b == begin && e == end) return {b, e};
    begin = b;
    end = e;
  }
}

// A word is cut only where what kinsoku keeps with it is wider than a line.
TEST_F(RuleProperties, WordsThatFitAreNeverCut) {
  for (int round = 0; round < 1500; ++round) {
    std::u16string text = RandomText(rng_, rng_() % 200);
    const int32_t width = 1 + static_cast<int32_t>(rng_() % 24);
    Policy policy = RandomPolicy(rng_);
    LeaveOutLoneCrs(text, policy);
    policy.words = true;
    SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(width) + " " + Show(policy));
    for (const Group& group : Groups(text, Reshape(text, width, policy), policy, width)) {
      const std::u16string& t = group.text;
      for (size_t i = 0; i + 1 < group.lines.size(); ++i) {
        const size_t at = group.starts[i + 1];
        if (at != group.starts[i] + group.lines[i].size()) continue;  // a break at spaces
        if (!(ClassOf(Last(group.lines[i]), policy) & ClassOf(First(group.lines[i + 1]), policy) & kLineNarrow)) {
          continue;
        }
        const auto [begin, end] = KeptTogether(t, at, policy);
        ASSERT_TRUE(LineWidth(std::u16string_view(t).substr(begin, end - begin), policy) > width)
            << test::ShowUnits(t) << " cut at " << at;
      }
    }
  }
}

// Where the result breaks each text line: the units of the text line
// before each break.
std::vector<size_t> BreaksOf(const Group& group) { return {group.starts.begin() + 1, group.starts.end()}; }

TEST_F(RuleProperties, NoLineEndsInsideAGraphemeCluster) {
  for (int round = 0; round < 1500; ++round) {
    std::u16string text = RandomText(rng_, rng_() % 200);
    const int32_t width = 1 + static_cast<int32_t>(rng_() % 24);
    const Policy policy = RandomPolicy(rng_);
    LeaveOutLoneCrs(text, policy);
    SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(width) + " " + Show(policy));
    for (const Group& group : Groups(text, Reshape(text, width, policy), policy, width)) {
      std::vector<bool> starts(group.text.size() + 1, false);
      starts[group.text.size()] = true;
      for (std::u16string_view c : Clusters(group.text)) starts[c.data() - group.text.data()] = true;
      for (size_t at : BreaksOf(group)) {
        ASSERT_TRUE(starts[at]) << test::ShowUnits(group.text) << " cut at " << at;
      }
    }
  }
}

// Japanese words without marks and small kana, so that no rule but the
// width forbids a phrase boundary.
std::u16string RandomPhraseText(std::mt19937& rng, size_t words) {
  static const std::u16string kWords[] = {
      u"今日は", u"良い", u"天気", u"です", u"私は", u"その", u"人を", u"常に", u"先生と", u"呼んで", u"いた",
      u"だから", u"ここでも", u"ただ", u"書く", u"だけで", u"本名は", u"打ち明けない", u"東京の", u"大学に",
      u"行き", u"ました", u"新しい", u"本を", u"読む", u"あの", u"山の", u"向こうに", u"海が", u"見える",
      u"ｱｲｳ", u"한글"};
  std::u16string text;
  for (size_t i = 0; i < words; ++i) {
    text += rng() % 12 == 0 ? u"\r\n" : kWords[rng() % std::size(kWords)];
  }
  return text;
}

// The model's boundaries of each text line are the oracle: a line ends at
// the last one that fits; where it ends at none, the phrase that it cuts is
// wider than a line and began on it or before.
TEST_F(RuleProperties, PhrasesEndLinesAtTheLastBoundaryThatFits) {
  for (int round = 0; round < 1500; ++round) {
    const std::u16string text = RandomPhraseText(rng_, rng_() % 40);
    const int32_t width = 1 + static_cast<int32_t>(rng_() % 24);
    Policy policy = RandomPolicy(rng_);
    policy.fit = true;
    policy.phrases = true;
    SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(width) + " " + Show(policy));
    for (const Group& group : Groups(text, Reshape(text, width, policy), policy, width)) {
      const std::u16string& t = group.text;
      const std::u32string codes = CodePoints(t);
      ASSERT_EQ(codes.size(), t.size());  // one unit each
      std::unique_ptr<bool[]> boundary(new bool[codes.size() + 1]());
      FindPhraseBreaks(codes.data(), codes.size(), boundary.get());
      boundary[codes.size()] = true;
      const auto widthOf = [&](size_t from, size_t to) { return LineWidth(std::u16string_view(t).substr(from, to - from), policy); };
      size_t start = 0;
      for (size_t at : BreaksOf(group)) {
        size_t next = at + 1;
        while (!boundary[next]) ++next;
        if (boundary[at]) {
          ASSERT_GT(widthOf(start, next), width) << test::ShowUnits(t) << ": the phrase at " << at << " fits";
        } else {
          size_t previous = at;
          while (previous > 0 && !boundary[previous]) --previous;
          ASSERT_LE(previous, start) << test::ShowUnits(t) << " cut at " << at << ", not at " << previous;
          ASSERT_GT(widthOf(previous, next), width) << test::ShowUnits(t) << " cut at " << at;
        }
        start = at;
      }
    }
  }
}

class StringSink : public UnitSink {
 public:
  void Put(const char16_t* units, size_t n) override { text.append(units, n); }
  std::u16string text;
};

TEST_F(RuleProperties, StreamingInAnyPiecesGivesTheWholeTextResult) {
  for (int round = 0; round < 600; ++round) {
    const std::u16string text = RandomText(rng_, rng_() % 400);
    const int32_t width = 1 + static_cast<int32_t>(rng_() % 30);
    const Policy policy = RandomPolicy(rng_);
    StringSink sink;
    StreamReshaper stream(width, sink, policy);
    for (size_t i = 0; i < text.size();) {
      const size_t take = std::min<size_t>(rng_() % 40, text.size() - i);
      stream.Write(text.data() + i, take);
      i += take;
    }
    stream.Finish();
    ASSERT_EQ(test::ShowUnits(sink.text), test::ShowUnits(Reshape(text, width, policy)))
        << "round " << round << " width " << width;
  }
}

}  // namespace
}  // namespace kamiori
