// Runs every row of rule_cases.txt, the rules beyond the window's, through
// the core as a whole text and one unit at a time, and through the stream
// reshaper in pieces.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_text.h"
#include "engine/reshaper.h"
#include "engine/stream_reshaper.h"

namespace kamiori::test {
namespace {

struct RuleCase {
  int line;
  Policy policy;
  std::u16string text;
  int32_t width;
  std::u16string expected;
};

Policy ParseRules(const std::string& rules) {
  Policy policy = kFilePolicy;
  std::istringstream words(rules);
  std::string w;
  while (words >> w) {
    if (w == "fit") {
      policy.fit = true;
    } else if (w == "jis") {
      policy.kinsoku = Kinsoku::kJis;
    } else if (w == "words") {
      policy.words = true;
    } else if (w == "pad") {
      policy.pad = u' ';
    } else if (w.rfind("pad=", 0) == 0 && w.size() == 5) {
      policy.pad = static_cast<char16_t>(w[4]);
    } else if (w == "utf-8") {
      policy.measure = Measure::kUtf8;
    } else if (w == "columns") {
      policy.measure = Measure::kColumns;
    } else if (w == "ambiguous-wide") {
      policy.ambiguousWide = true;
    } else if (w == "box") {
      policy.keepsFirstBreak = kBoxPolicy.keepsFirstBreak;
      policy.dropsEmptyLastLine = kBoxPolicy.dropsEmptyLastLine;
      policy.endsLineAfterMark = kBoxPolicy.endsLineAfterMark;
      policy.keepsMarkAfterBreak = kBoxPolicy.keepsMarkAfterBreak;
      policy.keepsLoneCr = kBoxPolicy.keepsLoneCr;
    } else {
      throw std::invalid_argument("unknown rule: " + w);
    }
  }
  return policy;
}

std::vector<RuleCase> LoadRuleCases() {
  std::vector<RuleCase> cases;
  for (const CaseRow& row : ReadCaseFile(KAMIORI_CASE_DIR "/rule_cases.txt")) {
    cases.push_back({row.line, ParseRules(row.fields.at(0)), ParseUnits(row.fields.at(1)),
                     std::stoi(row.fields.at(2)), ParseUnits(row.fields.at(3))});
  }
  return cases;
}

class StringSink : public UnitSink {
 public:
  void Put(const char16_t* units, size_t n) override { text.append(units, n); }
  std::u16string text;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << "rule_cases.txt line " << c.line; }

class RuleCaseTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCaseTest, CoreGivesTheExpectedLines) {
  const RuleCase& c = GetParam();
  ASSERT_TRUE(c.policy.PlansLines());
  EXPECT_EQ(ShowUnits(Reshape(c.text, c.width, c.policy)), ShowUnits(c.expected));
}

TEST_P(RuleCaseTest, OneUnitChunksGiveTheSameResult) {
  const RuleCase& c = GetParam();
  Reshaper reshaper(c.width, c.policy);
  std::u16string pending, out, buffer(2 * reshaper.LineRoom(), u'\0');
  for (size_t i = 0; !reshaper.Finished(); ++i) {
    const bool last = i >= c.text.size();
    if (!last) pending += c.text[i];
    const Reshaper::Progress p = reshaper.Run(pending.data(), pending.size(), last, buffer.data(), buffer.size());
    out.append(buffer, 0, p.written);
    pending.erase(0, p.consumed);
  }
  EXPECT_EQ(ShowUnits(out), ShowUnits(c.expected));
}

TEST_P(RuleCaseTest, StreamInPiecesGivesTheSameResult) {
  const RuleCase& c = GetParam();
  for (size_t piece : {1, 2, 3, 7}) {
    StringSink sink;
    StreamReshaper stream(c.width, sink, c.policy);
    for (size_t i = 0; i < c.text.size(); i += piece) {
      stream.Write(c.text.data() + i, std::min(piece, c.text.size() - i));
    }
    stream.Finish();
    EXPECT_EQ(ShowUnits(sink.text), ShowUnits(c.expected)) << "pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RuleCaseTest, ::testing::ValuesIn(LoadRuleCases()),
                         [](const auto& info) { return "line" + std::to_string(info.param.line); });

}  // namespace
}  // namespace kamiori::test
