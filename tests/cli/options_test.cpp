// The command line read in-process: what the option table's implied options,
// refusals and requirements make of it, the exact messages, and which of
// several faults is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/report.h"

namespace kamiori::testing {
namespace {

using kamiori::Encoding;
using kamiori::LineEnds;
using kamiori::Options;
using cli::ParseCommandLine;
using cli::ParseOutcome;

// Runs argument lists through ParseCommandLine within the test process and checks the outcome
// together with the Options it fills. Command lines fall into three groups: refused with a
// message, accepted with certain options set, or answered at once with help or version text. This
// helper puts the program's name in front, as in argv, so the cases list only what a user would
// type after it. It works on its own copy of the list, and every test hands it fresh Options, so
// no case affects another.
ParseOutcome Parse(std::vector<std::string> args, Options& options) {
  args.insert(args.begin(), "kamiori");
  return ParseCommandLine(args, options);
}

// The name becomes the test's suffix, so it must be unique within its suite and hold only letters,
// digits and underscores.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;  // the first line, after "kamiori: "
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// What a refused command line leaves in options is not checked, so nothing here promises that they
// stay at their defaults.
TEST_P(RefusedTest, GivesTheMessage) {
  Options options;
  const ParseOutcome outcome = Parse(GetParam().args, options);
  EXPECT_FALSE(outcome.run);
  EXPECT_EQ(outcome.exitCode, cli::kExitUsage);
  EXPECT_EQ(outcome.out, "");
  // The whole error text is compared, so a second reported fault or a changed hint line fails the
  // test too.
  EXPECT_EQ(outcome.err, "kamiori: " + GetParam().message + "\nRun with --help for more information.\n");
}

// The order of the arguments does not choose the message: --crlf --lf and --lf --crlf both give
// "--lf excludes --crlf". In the same way --ambiguous wide --measure x reports the measure,
// although --ambiguous was typed first. Moving an option within the table can therefore change
// which fault these cases expect.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedTest,
    ::testing::Values(
        RefusedCase{"IndentOnRange", {"--indent", "-r", "1:2"},
                    "--indent works on whole lines of the text: it cannot be used with -r/--range or --raw"},
        RefusedCase{"IndentOnRaw", {"--raw", "--indent"},
                    "--indent works on whole lines of the text: it cannot be used with -r/--range or --raw"},
        // --indent through --reflow: the message names what was given.
        RefusedCase{"ReflowOnRaw", {"--reflow", "--raw"},
                    "--reflow works on whole lines of the text: it cannot be used with -r/--range or --raw"},
        RefusedCase{"IndentAndReflowNameReflow", {"--indent", "--reflow", "--range=0:3"},
                    "--reflow works on whole lines of the text: it cannot be used with -r/--range or --raw"},
        RefusedCase{"IndentOffReflowOn", {"--indent=0", "--reflow", "--raw"},
                    "--reflow works on whole lines of the text: it cannot be used with -r/--range or --raw"},
        RefusedCase{"AmbiguousWithoutMeasure", {"--ambiguous", "wide"}, "--ambiguous: only with --measure columns"},
        RefusedCase{"AmbiguousWithOtherMeasure", {"--measure", "utf-8", "--ambiguous", "narrow"},
                    "--ambiguous: only with --measure columns"},
        RefusedCase{"RawExcludesEncoding", {"--raw", "-e", "cp932"}, "--encoding excludes --raw"},
        RefusedCase{"CrLfExcludesLf", {"--crlf", "--lf"}, "--lf excludes --crlf"},
        RefusedCase{"Width", {"-w", "0"}, "--width: '0' is not a number from 1 to 16383"},
        RefusedCase{"RangeOrder", {"-r", "5:2"}, "--range: START is greater than END in '5:2'"},
        RefusedCase{"Pad", {"--pad=ab"}, "--pad: 'ab' is not one printable ASCII character"},
        RefusedCase{"MissingValue", {"-w"}, "--width: 1 required N missing"},
        // Of several faults, the first in --help's order, a group's
        // refusals before its values.
        RefusedCase{"WidthBeforeRefusal", {"--reflow", "--raw", "-w", "x"},
                    "--width: 'x' is not a number from 1 to 16383"},
        RefusedCase{"EncodingBeforeRefusal", {"--indent", "-r", "1:2", "-e", "x"},
                    "--encoding: 'x' is none of utf-8, cp932, utf-16le or their other names"},
        RefusedCase{"RefusalBeforeRuleValues", {"--kinsoku", "x", "--reflow", "--raw"},
                    "--reflow works on whole lines of the text: it cannot be used with -r/--range or --raw"},
        RefusedCase{"ValueBeforeRequirement", {"--ambiguous", "x"}, "--ambiguous: 'x' is neither narrow nor wide"},
        RefusedCase{"MeasureBeforeAmbiguous", {"--ambiguous", "wide", "--measure", "x"},
                    "--measure: 'x' is none of cp932, utf-8, columns"},
        // CLI11's exclusions come before any value is read.
        RefusedCase{"ExclusionBeforeValues", {"-w", "0", "--lf", "--crlf"}, "--lf excludes --crlf"}),
    [](const auto& info) { return std::string(info.param.name); });

// A case states only how its result differs from the defaults. Because expect is a plain function
// pointer, the lambdas given for it cannot capture anything.
struct AcceptedCase {
  const char* name;
  std::vector<std::string> args;
  void (*expect)(Options& options);  // the defaults changed as the arguments should
};

std::ostream& operator<<(std::ostream& os, const AcceptedCase& c) { return os << c.name; }

class AcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

// Options are compared field by field, so a field added to them stays unchecked until it gets a
// line here.
TEST_P(AcceptedTest, GivesTheOptions) {
  Options options;
  const ParseOutcome outcome = Parse(GetParam().args, options);
  // Stops at a refusal, since comparing the options would then only add noise, and prints the
  // parser's message as the reason.
  ASSERT_TRUE(outcome.run) << outcome.err;
  EXPECT_EQ(outcome.exitCode, cli::kExitOk);
  Options expected;
  // Starts from defaults and applies the case's changes, so an option the case does not mention
  // must have kept its default.
  GetParam().expect(expected);
  EXPECT_EQ(options.width, expected.width);
  EXPECT_EQ(options.range.has_value(), expected.range.has_value());
  // Both ranges must be present before they are read. If only one is, the comparison above has
  // already failed the test.
  if (options.range && expected.range) {
    EXPECT_EQ(options.range->start, expected.range->start);
    EXPECT_EQ(options.range->end, expected.range->end);
  }
  EXPECT_EQ(options.encoding, expected.encoding);
  EXPECT_EQ(options.lineEnds, expected.lineEnds);
  EXPECT_EQ(options.bestFit, expected.bestFit);
  EXPECT_EQ(options.reflow, expected.reflow);
  // The rules are compared as a whole, so a failure here does not tell which rule differs.
  EXPECT_TRUE(options.rules == expected.rules);
  EXPECT_EQ(options.input, expected.input);
  EXPECT_EQ(options.output, expected.output);
}

// The case without arguments pins that an empty command line runs and leaves the defaults alone.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, AcceptedTest,
    ::testing::Values(
        AcceptedCase{"Nothing", {}, [](Options&) {}},
        AcceptedCase{"ReflowImpliesIndentAndWords", {"--reflow"},
                     [](Options& o) {
                       // One flag sets three fields: its own and those of the two options it
                       // implies.
                       o.reflow = true;
                       o.rules.indent = true;
                       o.rules.words = true;
                     }},
        // A flag given as off is not given: it implies and refuses nothing.
        AcceptedCase{"ReflowOffOnRaw", {"--reflow=false", "--raw"}, [](Options& o) { o.encoding = Encoding::kRaw; }},
        // The engine takes in --words with --phrases and --fit with --pad.
        AcceptedCase{"PhrasesAlone", {"--phrases"}, [](Options& o) { o.rules.phrases = true; }},
        AcceptedCase{"PadWithoutValue", {"--pad"}, [](Options& o) { o.rules.pad = u' '; }},
        AcceptedCase{"PadWithValue", {"--pad=*", "--fit"},
                     [](Options& o) {
                       // The value after the equals sign replaces the blank that a bare --pad
                       // stands for.
                       o.rules.pad = u'*';
                       o.rules.fit = true;
                     }},
        AcceptedCase{"AmbiguousWithColumns", {"--ambiguous", "wide", "--measure", "columns"},
                     [](Options& o) {
                       // --ambiguous is typed before the --measure it depends on, so the
                       // requirement has to be judged on the whole command line, not argument by
                       // argument.
                       o.rules.measure = Measure::kColumns;
                       o.rules.ambiguousWide = true;
                     }},
        AcceptedCase{"TextOptions", {"-w", "7", "-r", "3:9", "-e", "SJIS", "--crlf", "--best-fit"},
                     [](Options& o) {
                       o.width = 7;
                       // 3:9 is split at the colon into start 3 and end 9.
                       o.range = kamiori::UnitRange{3, 9};
                       // SJIS is one of the encoding's other names, given here in capitals.
                       o.encoding = Encoding::kCp932;
                       o.lineEnds = LineEnds::kCrLf;
                       o.bestFit = true;
                     }},
        AcceptedCase{"FilesAndKinsoku", {"--kinsoku", "jis", "-o", "out.txt", "in.txt"},
                     [](Options& o) {
                       o.rules.kinsoku = Kinsoku::kJis;
                       o.output = "out.txt";
                       // in.txt has no option name before it and so becomes the input, while
                       // out.txt belongs to -o.
                       o.input = "in.txt";
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Answered before any check: a fault beside --help or --version is not reported.
TEST(AnsweredTest, HelpAndVersionComeBeforeFaults) {
  // The faults are ones that the refused cases above report when they stand alone: a width of 0,
  // --reflow with --raw, and a bad --ambiguous value. The option that gets the answer must come
  // last in each list, because the check below chooses the expected text by the last argument.
  const std::vector<std::vector<std::string>> commandLines = {
      {"-w", "0", "--help"}, {"--reflow", "--raw", "-h"}, {"--ambiguous", "x", "--version"}};
  for (const std::vector<std::string>& args : commandLines) {
    Options options;
    const ParseOutcome outcome = Parse(args, options);
    EXPECT_FALSE(outcome.run);
    // An answered command line does not run, yet it counts as success, unlike a refused one.
    EXPECT_EQ(outcome.exitCode, cli::kExitOk) << args.back();
    // Only a fragment is looked for, so the version number and the help texts can change without
    // touching this test.
    EXPECT_NE(outcome.out.find(args.back() == "--version" ? "kamiori " : "Usage: kamiori"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
  }
}

}  // namespace
}  // namespace kamiori::testing
