// `kamiori --help` as a user reads it: every option with what it does, in
// GNU's layout, without the option library's own notes. (The manual page's
// options are made from the same table; cli.man_page_options_regenerate
// holds the checked-in page to it.)
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_kamiori.h"

namespace kamiori::testing {
namespace {

struct HelpOption {
  std::string names;  // as --help shows them: "-w, --width N"
};

std::ostream& operator<<(std::ostream& os, const HelpOption& o) { return os << o.names; }

const std::vector<HelpOption> kOptions = {
    {"-h, --help"},
    {"--version"},
    {"-w, --width N"},
    {"-r, --range START:END"},
    {"-e, --encoding NAME"},
    {"--lf"},
    {"--crlf"},
    {"--best-fit"},
    {"--raw"},
    {"--fit"},
    {"--kinsoku window|jis"},
    {"--words"},
    {"--indent"},
    {"--reflow"},
    {"--phrases"},
    {"--pad[=C]"},
    {"--measure cp932|utf-8|columns"},
    {"--ambiguous narrow|wide"},
    {"-o, --output OUTFILE"},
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

TEST_P(HelpOptionTest, HelpDescribesIt) {
  const HelpOption& option = GetParam();
  const std::string description = DescriptionOf(HelpLines(), option.names);
  EXPECT_GE(description.size(), 10u) << "--help: '" << option.names << "' then its text, no other note";
}

INSTANTIATE_TEST_SUITE_P(Options, HelpOptionTest, ::testing::ValuesIn(kOptions));

// An option added without a row above (its help unchecked) shows here.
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
