// --reflow and --indent through the real kamiori executable: the rows of
// reflow_cases.txt in every encoding of the command line, with LF and with
// CR LF line ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_text.h"
#include "run_kamiori.h"
#include "text_forms.h"

namespace kamiori::testing {
namespace {

using test::ShowUnits;

struct ReflowCase {
  int line;
  Args args;
  std::u16string input;
  std::u16string output;
};

void PrintTo(const ReflowCase& c, std::ostream* os) { *os << "reflow_cases.txt line " << c.line; }

std::vector<ReflowCase> LoadReflowCases() {
  std::vector<ReflowCase> cases;
  for (const test::CaseRow& row : test::ReadCaseFile(KAMIORI_CLI_CASE_DIR "/reflow_cases.txt")) {
    ReflowCase c{row.line, {}, test::ParseUnitsWithSpaces(row.fields.at(1)),
                 test::ParseUnitsWithSpaces(row.fields.at(2))};
    std::istringstream words(row.fields.at(0));
    for (std::string w; words >> w;) c.args.push_back(w);
    cases.push_back(c);
  }
  return cases;
}

// Every LF that no CR comes before written as CR LF.
std::u16string WithCrLf(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

bool NamesLineEnds(const Args& args) {
  for (const std::string& a : args) {
    if (a == "--lf" || a == "--crlf") return true;
  }
  return false;
}

class ReflowCaseTest : public ::testing::TestWithParam<ReflowCase> {};

TEST_P(ReflowCaseTest, EveryEncodingAndLineEnd) {
  const ReflowCase& c = GetParam();
  for (const bool crlf : {false, true}) {
    // A text without a line break has no CR LF form.
    if (crlf && c.input.find(u'\n') == std::u16string::npos) continue;
    const std::u16string input = crlf ? WithCrLf(c.input) : c.input;
    const std::u16string output = crlf && !NamesLineEnds(c.args) ? WithCrLf(c.output) : c.output;
    for (const Form& form : kForms) {
      std::string in, out;
      if (!Encode(form.encoding, input, in) || !Encode(form.encoding, output, out)) {
        ASSERT_NE(form.encoding, ByteEncoding::kUtf8);
        continue;
      }
      Args args = c.args;
      args.insert(args.end(), {"-e", form.name});
      const RunResult run = RunKamiori(args, in);
      const std::string what = std::string(form.name) + (crlf ? " CR LF" : " LF");
      EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err;
      EXPECT_TRUE(run.out == out) << what << "\n     got: " << ShowUnits(Decode(form.encoding, run.out))
                              << "\nexpected: " << ShowUnits(output);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReflowCaseTest, ::testing::ValuesIn(LoadReflowCases()),
                         [](const auto& info) { return "line" + std::to_string(info.param.line); });

// Runs of spaces longer than any line, inside a line and before its end:
// the lines break inside them and drop them whole, however long they are
// (the join writes such a run cut short; megabytes of them are not held).
TEST(ReflowSpacesTest, RunsLongerThanAnyLineGoWithTheirBreaks) {
  const std::string run(3 << 20, ' ');
  const struct {
    std::string in, out;
  } cases[] = {
      {"a" + run + "b\n", "a\nb\n"},
      {"a" + run + "\n\nb\n", "a\n\nb\n"},
      {"> a" + run + "b\n", "> a\n> b\n"},
  };
  for (const auto& c : cases) {
    const RunResult result = RunKamiori({"-w", "16", "--reflow"}, c.in);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
}

}  // namespace
}  // namespace kamiori::testing
