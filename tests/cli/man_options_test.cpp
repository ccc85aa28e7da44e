// The manual page's OPTIONS section as the option table makes it: each
// option's tag in roff's fonts, and the groups' headings and texts in order.
// (cli.man_page_options_regenerate holds docs/kamiori.1 to the real table.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/option_definition.h"
#include "tools/manpage-options/man_options.h"

namespace kamiori::testing {
namespace {

using kamiori::OptionDefinition;

// Checks generated roff against exact expected strings. One parameterized test turns a single
// option definition into its tag line, and one plain test turns a list of groups into the finished
// section. The tag cases settle the fonts and escapes, so the section test can concentrate on
// order, headings and line breaks.
struct TagCase {
  const char* name;
  OptionDefinition definition;
  std::string tag;
};

// GoogleTest picks this up when it prints a parameter, so a failure shows the case's name instead
// of the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const TagCase& c) { return os << c.name; }

class EntryTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(EntryTagTest, SetsNamesAndValueInFonts) { EXPECT_EQ(man::EntryTag(GetParam().definition), GetParam().tag); }

// .BR sets its arguments in bold and roman by turns and joins them without spaces. So \-\-pad [ =
// \fIC\fR] reads --pad[=C], with the name and the equals sign bold, and the comma between two
// names needs its own quoted argument to come out roman.
INSTANTIATE_TEST_SUITE_P(
    Options, EntryTagTest,
    ::testing::Values(
        TagCase{"OneName", kamiori::Flag("--best-fit"), R"(.B \-\-best\-fit)"},
        TagCase{"TwoNames", kamiori::HelpFlag("-h,--help"), R"(.BR \-h ", " \-\-help)"},
        TagCase{"Placeholder", kamiori::Value("-w,--width", "N"), R"(.BR \-w ", " \-\-width " \fIN\fR")"},
        TagCase{"PlaceholdersAroundATypedColon", kamiori::Value("-r,--range", "START:END"),
                R"(.BR \-r ", " \-\-range " \fISTART\fB:\fIEND\fR")"},
        TagCase{"Choices", kamiori::Value("--measure", "cp932|utf-8|columns"),
                R"(.BR \-\-measure " \fBcp932\fR|\fButf\-8\fR|\fBcolumns\fR")"},
        TagCase{"ChoiceOrPlaceholder", kamiori::Value("--x", "auto|N"), R"(.BR \-\-x " \fBauto\fR|\fIN\fR")"},
        TagCase{"OptionalValue", kamiori::OptionalValue("--pad", "C", " "), R"(.BR \-\-pad [ = \fIC\fR])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsSectionTest, GroupsInOrderWithHeadingsAndTexts) {
  // The first group's empty heading gives no .SS line, and FILE, which has only a Help text, gives
  // no entry. A group without options still keeps its heading.
  const std::vector<kamiori::OptionGroup> groups = {
      {"", "", {kamiori::Flag("--lf").Manual("End lines with LF."), kamiori::File("FILE").Help("Input file")}},
      {"More", "Text before the entries.", {kamiori::Value("-o,--output", "OUTFILE").Manual(".I OUTFILE\nis written.")}},
      {"Empty", "", {}},
  };
  // Manual texts go in unescaped, so .I OUTFILE stays a roff request at the start of its line.
  EXPECT_EQ(man::OptionsSection(groups),
            ".SH OPTIONS\n"
            ".TP\n.B \\-\\-lf\nEnd lines with LF.\n"
            ".SS \"More\"\nText before the entries.\n"
            ".TP\n.BR \\-o \", \" \\-\\-output \" \\fIOUTFILE\\fR\"\n.I OUTFILE\nis written.\n"
            ".SS \"Empty\"\n");
}

}  // namespace
}  // namespace kamiori::testing
