// The rules beyond the window's through the real kamiori executable: each
// option as a user types it, with -e, --crlf, -r, --raw and files as Windows
// writes them; bad values; long texts against the engine in-process.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kamiori/reshaper.h"
#include "random_text.h"
#include "run_kamiori.h"

namespace kamiori::testing {
namespace {

// Runs the built executable once per table row or test and compares its exit code and captured
// output with what is expected. Table-driven tests give literal bytes for small inputs and check
// that bad option values end with exit code 2. The long-text test has no literal to compare with,
// so it runs the same rules through Reshape in-process and expects equal bytes. Each option list
// there must therefore stay in step with the Policy built for it.
class RuleOptionTest : public ::testing::TestWithParam<OutputCase> {};

// Output is compared as raw bytes, so line ends, padding and byte order marks all count. With -w 5
// and --pad, あい fills 4 columns and gets one space, while う fills 2 and gets three. Both checks
// are EXPECT, so a wrong exit code still shows the output difference.
TEST_P(RuleOptionTest, GivesExpectedOutput) {
  const RunResult run = RunKamiori(GetParam().args, GetParam().input);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, GetParam().output);
}

// In CP932: あ 82 A0, い 82 A2, う 82 A4, え 82 A6, お 82 A8, 、 81 41, 」 81 76.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleOptionTest,
    ::testing::Values(
        OutputCase{"Default", {"-w", "4"}, "あいうえ、お\n", "あい\nうえ、\nお\n"},
        OutputCase{"Fit", {"-w", "4", "--fit"}, "あいうえ、お\n", "あい\nう\nえ、\nお\n"},
        OutputCase{"KinsokuJis", {"-w", "4", "--kinsoku", "jis"}, "あいうえ」お\n", "あい\nう\nえ」\nお\n"},
        OutputCase{"KinsokuWindowIsTheDefault", {"-w", "4", "--kinsoku=window"}, "あいうえ」お\n", "あい\nうえ\n」お\n"},
        OutputCase{"Words", {"-w", "40", "--words"}, "Hello world, this is a test of English text wrapping.\n",
                "Hello world, this is a test of English\ntext wrapping.\n"},
        OutputCase{"Phrases", {"-w", "16", "--phrases"}, "今日は良い天気です。明日も晴れるでしょう。\n",
                "今日は良い\n天気です。明日も\n晴れるでしょう。\n"},
        OutputCase{"ClusterStaysWhole", {"-w", "4", "--fit"}, "かか\xE3\x82\x99\n", "か\nか\xE3\x82\x99\n"},
        OutputCase{"PadWithSpaces", {"-w", "5", "--pad"}, "あいう\n", "あい \nう   \n"},
        OutputCase{"PadEmptyLinesToo", {"-w", "4", "--pad=*"}, "ab\n\ncd", "ab**\n****\ncd**\n"},
        OutputCase{"MeasureUtf8", {"-w", "4", "--measure", "utf-8"}, "aéあb\n", "aé\nあb\n"},
        OutputCase{"MeasureColumns", {"-w", "4", "--measure", "columns"}, "§§§§あ\n", "§§§§\nあ\n"},
        OutputCase{"AmbiguousWide", {"-w", "4", "--measure", "columns", "--ambiguous", "wide"}, "§§§§あ\n",
                "§§\n§§\nあ\n"},
        OutputCase{"Cp932PadCrLf", {"-w", "5", "--pad=.", "-e", "cp932", "--crlf"}, "\x82\xA0\x82\xA2\x82\xA4\n",
                "\x82\xA0\x82\xA2.\r\n\x82\xA4...\r\n"},
        OutputCase{"Cp932JisFit", {"-w", "4", "-e", "cp932", "--kinsoku", "jis", "--fit"},
                "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x81\x41\x82\xA8", "\x82\xA0\x82\xA2\n\x82\xA4\n\x82\xA6\x81\x41\n\x82\xA8\n"},
        OutputCase{"WindowsFileWithWords", {"-w", "8", "--words"}, "\xEF\xBB\xBFHello world\r\n",
                "\xEF\xBB\xBFHello\r\nworld\r\n"},
        OutputCase{"RangeWithJis", {"-w", "4", "-r", "1:7", "--kinsoku", "jis"}, "前あいうえ」お後",
                "前\nあい\nう\nえ」\nお\n後"},
        OutputCase{"RawPadKeepsTheWindowsEdges", {"--raw", "-w", "4", "--pad=*"}, std::string("a\0b\0\r\0\n\0", 8),
                std::string("a\0b\0*\0*\0\r\0\n\0*\0*\0*\0*\0\r\0\n\0", 24)},
        OutputCase{"Utf16WithColumns", {"-w", "3", "--measure", "columns"}, std::string("\xFF\xFE" "B0B0a\0", 8),
                std::string("\xFF\xFE" "B0\n\0B0a\0\n\0", 12)}),
    [](const auto& info) { return std::string(info.param.name); });

class RuleUsageErrorTest : public ::testing::TestWithParam<Args> {};

// Standard output must stay empty, so a caller who redirects it never gets partial text along with
// an error. The message is matched only up to the two dashes, which leaves its wording free but
// requires it to begin by naming a long option.
TEST_P(RuleUsageErrorTest, ExitsTwoWithMessageOnly) {
  const RunResult run = RunKamiori(GetParam(), "abc\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("kamiori: --"), std::string::npos) << run.err;
}

// Rows cover unknown values, a missing value, and options that conflict. --ambiguous wide is
// refused here because --measure columns is absent; the output table accepts the two together. The
// pad value C3 A9 is a single character but two bytes in UTF-8, and it is refused just as ab is.
INSTANTIATE_TEST_SUITE_P(Arguments, RuleUsageErrorTest,
                         ::testing::Values(Args{"--kinsoku", "strict"}, Args{"--kinsoku"}, Args{"--pad=ab"},
                                           Args{"--pad=\xC3\xA9"}, Args{"--pad=\t"}, Args{"--measure", "bytes"},
                                           Args{"--measure", "UTF8"}, Args{"--ambiguous", "wide"},
                                           Args{"--measure", "columns", "--ambiguous", "half"},
                                           Args{"--reflow", "-r", "1:2"}, Args{"--indent", "--range=0:3"},
                                           Args{"--reflow", "--raw"}, Args{"--indent", "--raw"}));

TEST(RuleHelpTest, DescribesEveryOption) {
  // Only standard output is kept, so help printed to standard error would fail every search below.
  const std::string help = RunKamiori({"--help"}).out;
  for (const char* option : {"--fit", "--kinsoku window|jis", "--words", "--phrases", "--pad[=C]", "--measure cp932|utf-8|columns",
                             "--ambiguous narrow|wide"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

// The units in and out, over texts long enough for many reads, with every
// rule: the engine's own result by the window's edges.
TEST(RuleRawTest, LongTextsAreTheEngineResult) {
  // The fixed seed gives the same text on every run, so a failure can be repeated.
  std::mt19937 rng(10);
  const std::u16string text = RandomText(rng, 300000);
  struct Combination {
    Args args;
    Policy policy;
  };
  // All four start from kBoxPolicy because --raw is run against the window's edges; starting from
  // kFilePolicy would compare two different treatments of line ends.
  Policy jisWords = kBoxPolicy, padColumns = kBoxPolicy, fitUtf8 = kBoxPolicy, phrasesJis = kBoxPolicy;
  phrasesJis.phrases = true;
  phrasesJis.kinsoku = Kinsoku::kJis;
  jisWords.kinsoku = Kinsoku::kJis;
  jisWords.words = true;
  padColumns.pad = u'.';
  padColumns.measure = Measure::kColumns;
  fitUtf8.fit = true;
  fitUtf8.measure = Measure::kUtf8;
  for (const Combination& c : {Combination{{"--kinsoku", "jis", "--words"}, jisWords},
                               Combination{{"--pad=.", "--measure", "columns"}, padColumns},
                               Combination{{"--fit", "--measure", "utf-8"}, fitUtf8},
                               Combination{{"--phrases", "--kinsoku", "jis"}, phrasesJis}}) {
    // The shared arguments come first and each combination's own rules follow. The width 37 must
    // equal the one passed to Reshape below.
    Args args{"--raw", "-w", "37"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunKamiori(args, ToBytes(text));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // EXPECT_TRUE on a plain comparison keeps a failure from printing both huge strings. The first
    // option is enough to tell the combinations apart.
    EXPECT_TRUE(run.out == ToBytes(Reshape(text, 37, c.policy))) << c.args[0];
  }
}

// Padding makes the result far longer than the input: empty lines that read
// as 1 byte each come out as a hundred.
TEST(RulePadTest, ManyEmptyLinesFromAPipe) {
  const RunResult run = RunKamiori({"-w", "100", "--pad"}, std::string(200000, '\n'));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string line(100, ' ');
  line += '\n';
  // Each line is 100 spaces and an LF, 101 bytes, so 20,200,000 bytes are expected. The size is
  // checked first because the loop runs to the actual size and would accept output that stopped
  // early at a line end.
  ASSERT_EQ(run.out.size(), 200000 * line.size());
  // Comparing line by line avoids building a second string of that size and reports the offset of
  // the first wrong line.
  for (size_t at = 0; at < run.out.size(); at += line.size()) ASSERT_EQ(run.out.compare(at, line.size(), line), 0) << at;
}

}  // namespace
}  // namespace kamiori::testing
