// `kamiori --help` as a user reads it: every option with what it does, in
// GNU's layout, without the option library's own notes, and the same options
// in the manual page.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_kamiori.h"

namespace kamiori::testing {
namespace {

struct HelpOption {
  std::string names;  // as --help shows them: "-w, --width N"
  std::string manEntry;  // the manual page's .TP line that begins its entry
};

std::ostream& operator<<(std::ostream& os, const HelpOption& o) { return os << o.names; }

const std::vector<HelpOption> kOptions = {
    {"-h, --help", R"(.BR \-h ", " \-\-help)"},
    {"--version", R"(.B \-\-version)"},
    {"-w, --width N", R"(.BR \-w ", " \-\-width " \fIN\fR")"},
    {"-r, --range START:END", R"(.BR \-r ", " \-\-range " \fISTART\fB:\fIEND\fR")"},
    {"-e, --encoding NAME", R"(.BR \-e ", " \-\-encoding " \fINAME\fR")"},
    {"--lf", R"(.B \-\-lf)"},
    {"--crlf", R"(.B \-\-crlf)"},
    {"--best-fit", R"(.B \-\-best\-fit)"},
    {"--raw", R"(.B \-\-raw)"},
    {"--fit", R"(.B \-\-fit)"},
    {"--kinsoku window|jis", R"(.BR \-\-kinsoku " \fBwindow\fR|\fBjis\fR")"},
    {"--words", R"(.B \-\-words)"},
    {"--indent", R"(.B \-\-indent)"},
    {"--reflow", R"(.B \-\-reflow)"},
    {"--phrases", R"(.B \-\-phrases)"},
    {"--pad[=C]", R"(.BR \-\-pad [ = \fIC\fR])"},
    {"--measure cp932|utf-8|columns", R"(.BR \-\-measure " \fBcp932\fR|\fButf\-8\fR|\fBcolumns\fR")"},
    {"--ambiguous narrow|wide", R"(.BR \-\-ambiguous " \fBnarrow\fR|\fBwide\fR")"},
    {"-o, --output OUTFILE", R"(.BR \-o ", " \-\-output " \fIOUTFILE\fR")"},
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> HelpLines() {
  const RunResult run = RunKamiori({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  return Lines(run.out);
}

constexpr size_t kDescriptionColumn = 30;

// The option's text: the rest of its line past the names and the spaces, or,
// when the names fill the column, the next line, indented to the column.
std::string DescriptionOf(const std::vector<std::string>& lines, const std::string& names) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("  " + names, 0) != 0) continue;
    const std::string rest = line.substr(2 + names.size());
    if (rest.empty() && i + 1 < lines.size()) {
      const std::string& next = lines[i + 1];
      if (next.find_first_not_of(' ') != kDescriptionColumn) return "";
      return next.substr(kDescriptionColumn);
    }
    // Nothing but spaces between the names and the text.
    if (rest.find_first_not_of(' ') != kDescriptionColumn - 2 - names.size()) return "";
    return rest.substr(kDescriptionColumn - 2 - names.size());
  }
  return "";
}

class HelpOptionTest : public ::testing::TestWithParam<HelpOption> {};

TEST_P(HelpOptionTest, HelpDescribesItAndTheManualPageHasIt) {
  const HelpOption& option = GetParam();
  const std::string description = DescriptionOf(HelpLines(), option.names);
  EXPECT_GE(description.size(), 10u) << "--help: '" << option.names << "' then its text, no other note";

  std::ifstream page(KAMIORI_MAN_PAGE_SOURCE);
  ASSERT_TRUE(page) << KAMIORI_MAN_PAGE_SOURCE;
  std::stringstream text;
  text << page.rdbuf();
  EXPECT_NE(text.str().find(".TP\n" + option.manEntry + "\n"), std::string::npos)
      << "the manual page has no entry " << option.manEntry;
}

INSTANTIATE_TEST_SUITE_P(Options, HelpOptionTest, ::testing::ValuesIn(kOptions));

// An option added without a row above (its help and manual page unchecked)
// shows here.
TEST(HelpTest, ListsExactlyTheOptionsOfTheTable) {
  std::set<std::string> shown;
  for (const std::string& line : HelpLines()) {
    if (line.rfind("  -", 0) != 0) continue;
    const size_t end = line.find("  ", 2);
    shown.insert(line.substr(2, end == std::string::npos ? std::string::npos : end - 2));
  }
  std::set<std::string> table;
  for (const HelpOption& option : kOptions) table.insert(option.names);
  EXPECT_EQ(shown, table);
}

// CLI11's notes on options; a refused combination is said in words instead.
TEST(HelpTest, CarriesNoNotesOfTheOptionLibrary) {
  for (const std::string& line : HelpLines()) {
    for (const char* note : {"Excludes", "Needs:", "REQUIRED", "Env:", "{", "TEXT"}) {
      EXPECT_EQ(line.find(note), std::string::npos) << line;
    }
  }
  const std::vector<std::string> lines = HelpLines();
  std::string raw;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("  --raw ", 0) == 0) raw = lines[i] + lines[i + 1] + lines[i + 2];
  }
  EXPECT_NE(raw.find("cannot be used with"), std::string::npos) << raw;
}

}  // namespace
}  // namespace kamiori::testing
