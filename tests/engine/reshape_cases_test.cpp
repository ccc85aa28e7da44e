// Runs every row of the case files through the core and through the
// fixed-buffer entry points, which must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "case_text.h"
#include "kamiori/reshaper.h"
#include "kamiori/work_text.h"

namespace kamiori::test {
namespace {

// One row of reshape_cases.txt. `line` is the row's line number in that file; it takes no part in
// the reshaping, but names the test and leads from a failure back to the row.
struct ReshapeCase {
  int line;
  std::u16string text;
  int32_t width;
  std::u16string expected;
};

struct SelectionCase {
  int line;
  std::u16string text;
  int32_t width;
  int32_t start, end;
  std::u16string expected;
};

// Called while the suites are being instantiated, so the file is read before the tests run. A row
// with fewer than three fields throws from at(), and a width that doesn't start with a number
// throws from stoi.
std::vector<ReshapeCase> LoadReshapeCases() {
  std::vector<ReshapeCase> cases;
  for (const CaseRow& row : ReadCaseFile(KAMIORI_CASE_DIR "/reshape_cases.txt")) {
    cases.push_back({row.line, ParseUnits(row.fields.at(0)), std::stoi(row.fields.at(1)),
                     ParseUnits(row.fields.at(2))});
  }
  return cases;
}

std::vector<SelectionCase> LoadSelectionCases() {
  std::vector<SelectionCase> cases;
  for (const CaseRow& row : ReadCaseFile(KAMIORI_CASE_DIR "/selection_cases.txt")) {
    int start = 0, end = 0;
    // The third field holds both positions, split by white space: "3 7" gives start 3 and end 7. A
    // number that can't be read leaves its initial 0.
    sscanf(row.fields.at(2).c_str(), "%d %d", &start, &end);
    cases.push_back({row.line, ParseUnits(row.fields.at(0)), std::stoi(row.fields.at(1)),
                     start, end, ParseUnits(row.fields.at(3))});
  }
  return cases;
}

// Runs the fixed-buffer pass as the window does: reset, load, reshape.
std::u16string FixedReshapeAll(const std::u16string& text, int32_t width) {
  std::vector<char16_t> result(RESULT_UNITS, u'\0');
  // ReshapeAll receives only the output buffer, so the text and width reach it through state
  // shared between calls. Loading must therefore come before it, in each case anew.
  ResetWorkText();
  LoadWorkText(text.c_str(), width);
  EXPECT_EQ(ReshapeAll(result.data()), RESHAPE_OK);
  // Builds the string up to the first zero unit, so the buffer's zero fill ends the result.
  return result.data();
}

std::u16string FixedReshapeSelection(const std::u16string& text, int32_t width,
                                     int32_t start, int32_t end) {
  std::vector<char16_t> result(RESULT_UNITS, u'\0');
  ResetWorkText();
  LoadWorkText(text.c_str(), width);
  ReshapeSelection(result.data(), start, end);
  return result.data();
}

// The fixed-buffer entry points take zero-terminated texts.
std::vector<ReshapeCase> CasesWithoutZeroUnits() {
  std::vector<ReshapeCase> cases = LoadReshapeCases();
  // c_str() hands over a pointer without a length, so a text of "a", a zero unit and "b" would be
  // read as "a" alone and miss its expected result. ReshapeCaseTest still covers such rows.
  cases.erase(std::remove_if(cases.begin(), cases.end(),
                             [](const ReshapeCase& c) { return c.text.find(u'\0') != std::u16string::npos; }),
              cases.end());
  return cases;
}

void PrintTo(const ReshapeCase& c, std::ostream* os) { *os << "reshape_cases.txt line " << c.line; }
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << "selection_cases.txt line " << c.line; }

class ReshapeCaseTest : public ::testing::TestWithParam<ReshapeCase> {};

TEST_P(ReshapeCaseTest, CoreGivesTheExpectedLines) {
  const ReshapeCase& c = GetParam();
  EXPECT_EQ(ShowUnits(Reshape(c.text, c.width)), ShowUnits(c.expected))
      << "reshape_cases.txt line " << c.line;
}

// A fixture of its own, though the parameter type is the same: an instantiation applies to every
// TEST_P of its fixture, and this one must get the filtered rows.
class FixedBufferCaseTest : public ::testing::TestWithParam<ReshapeCase> {};

TEST_P(FixedBufferCaseTest, PassGivesTheExpectedLines) {
  const ReshapeCase& c = GetParam();
  EXPECT_EQ(ShowUnits(FixedReshapeAll(c.text, c.width)), ShowUnits(c.expected))
      << "reshape_cases.txt line " << c.line;
}

TEST_P(ReshapeCaseTest, OneUnitChunksGiveTheSameResult) {
  const ReshapeCase& c = GetParam();
  Reshaper reshaper(c.width);
  std::u16string pending, out;
  std::u16string buffer;
  // Runs once more than there are units. For "ab", the first two calls each add a unit and the
  // third adds none but passes `last`; an empty text gets just that final call.
  for (size_t i = 0; i <= c.text.size(); ++i) {
    const bool last = i == c.text.size();
    if (!last) pending += c.text[i];
    // Sized anew for each call, because `pending` can also hold units that earlier calls left
    // unconsumed.
    buffer.assign(MaxOutputUnits(pending.size()), u'\0');
    const Reshaper::Progress p = reshaper.Run(pending.data(), pending.size(), last, buffer.data());
    out.append(buffer, 0, p.written);
    pending.erase(0, p.consumed);
  }
  EXPECT_TRUE(reshaper.Finished());
  EXPECT_EQ(ShowUnits(out), ShowUnits(c.expected)) << "reshape_cases.txt line " << c.line;
}

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores;
// the line number gives that, as in "line12".
INSTANTIATE_TEST_SUITE_P(Table, ReshapeCaseTest, ::testing::ValuesIn(LoadReshapeCases()),
                         [](const auto& info) { return "line" + std::to_string(info.param.line); });
INSTANTIATE_TEST_SUITE_P(Table, FixedBufferCaseTest, ::testing::ValuesIn(CasesWithoutZeroUnits()),
                         [](const auto& info) { return "line" + std::to_string(info.param.line); });

class SelectionCaseTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionCaseTest, CoreAndFixedBufferGiveTheExpectedText) {
  const SelectionCase& c = GetParam();
  EXPECT_EQ(ShowUnits(ReshapeRange(c.text, c.width, c.start, c.end)), ShowUnits(c.expected))
      << "selection_cases.txt line " << c.line;
  // The same start and end go to both entry points, so they must count positions alike.
  EXPECT_EQ(ShowUnits(FixedReshapeSelection(c.text, c.width, c.start, c.end)),
            ShowUnits(c.expected))
      << "selection_cases.txt line " << c.line;
}

INSTANTIATE_TEST_SUITE_P(Table, SelectionCaseTest, ::testing::ValuesIn(LoadSelectionCases()),
                         [](const auto& info) { return "line" + std::to_string(info.param.line); });

}  // namespace
}  // namespace kamiori::test
