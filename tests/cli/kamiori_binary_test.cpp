// The real kamiori executable, run as a user runs it: its exit codes and
// messages, its encodings, and its results against the engine in-process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "kamiori/cp932.h"
#include "kamiori/reshaper.h"
#include "random_text.h"
#include "run_kamiori.h"
#include "utf.h"
#include "text_oracle.h"
#include "cp932_bytes.h"

namespace kamiori::testing {
namespace {

using test::Cp932Bytes;

// Each code, of one byte or two, becomes one UTF-16 unit: 82 A0 gives the single unit U+3042. A
// lead byte makes the loop take the next byte too, so the input must be complete pairs.
// Cp932AgreesWithUtf8 checks the exit code before it decodes a result here.
std::u16string FromCp932(const std::string& bytes) {
  std::u16string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    text += static_cast<char16_t>(cp932::IsLeadByte(b) ? cp932::DecodeDouble(b, static_cast<uint8_t>(bytes[++i]))
                                                         : cp932::DecodeSingle(b));
  }
  return text;
}

// --- Usage errors: exit 2, a message, nothing on standard output. ---

class UsageErrorTest : public ::testing::TestWithParam<Args> {};

// The run gets real input, so an argument that slipped through would show up as text on standard
// output. Exit code 2 tells a usage error from bad input, which ends with 1.
TEST_P(UsageErrorTest, ExitsTwoWithMessageOnly) {
  const RunResult run = RunKamiori(GetParam(), "abc\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("kamiori: "), std::string::npos) << run.err;
}

// The cases sit close to what is accepted: 16384 is one above the largest width, "5:2" is a range
// that runs backwards, and the long row of nines is too large for a 64-bit integer. The last case
// gives -w without its value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrorTest,
    ::testing::Values(Args{"-w", "0"}, Args{"-w", "16384"}, Args{"-w", "abc"}, Args{"-w", "-5"},
                      Args{"-w", ""}, Args{"--width=1.5"}, Args{"-w", "0x10"}, Args{"-w", " 7"},
                      Args{"-w", "99999999999999999999999"}, Args{"--bogus"}, Args{"-r", "5:2"},
                      Args{"-r", "5"}, Args{"-r", "a:b"}, Args{"-r", ":3"}, Args{"-r", "3:"},
                      Args{"-r", "-1:3"}, Args{"-r", ""}, Args{"-r", "1:2:3"}, Args{"-e", "latin1"},
                      Args{"-e", "utf-16"}, Args{"-e", "shift jis"}, Args{"-e", "euc-jp"},
                      Args{"--raw", "-e", "cp932"}, Args{"--raw", "--crlf"}, Args{"--raw", "--lf"},
                      Args{"--lf", "--crlf"}, Args{"--raw", "--best-fit"}, Args{"one.txt", "two.txt"}, Args{"-w"}));

// These are the two ends of the accepted widths; their neighbours 0 and 16384 are refused in the
// list above. At width 1 "ab" must split, at 16383 it must not, and both results gain a final line
// break.
TEST(UsageTest, WidthBoundsAreAccepted) {
  EXPECT_EQ(RunKamiori({"-w", "1"}, "ab").out, "a\nb\n");
  EXPECT_EQ(RunKamiori({"-w", "16383"}, "ab").out, "ab\n");
}

TEST(UsageTest, HelpShowsUsageAndExamples) {
  const RunResult run = RunKamiori({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("Usage: kamiori [OPTIONS] [FILE]"), std::string::npos);
  EXPECT_NE(run.out.find("Examples:"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

// The whole output is compared, so a new version number has to be changed here as well.
TEST(UsageTest, VersionIsExact) {
  const RunResult run = RunKamiori({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "kamiori 1.4.0\n");
}

// --- Bad input: exit 1, the file and byte offset named, nothing written. ---

struct BadInputCase {
  // It becomes the last part of the test's name, so it must be unique in the list and hold only
  // characters GoogleTest allows there.
  const char* name;
  // The value "raw" stands for the option --raw; anything else is passed on as the argument of -e.
  std::string encoding;
  // Bytes that include a zero need the std::string constructor with a length, because a plain
  // literal would end at the first zero.
  std::string bytes;
  // Counted from 0, this is where the faulty sequence begins, not where the fault shows. In
  // "ab\xE3\x81z" the z reveals the cut, but the offset is 2, that of E3.
  unsigned long long offset;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BadInputCase& c) { return os << c.name; }

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {};

// Each case runs twice, once from a named file to standard output and once from standard input to
// a result file. That covers both names the message can give the input and both places where
// output could wrongly appear.
TEST_P(BadInputTest, ExitsOneNamingFileAndOffset) {
  const BadInputCase& c = GetParam();
  TempDir dir;
  const std::string input = dir.File("input.txt");
  WriteFile(input, c.bytes);
  const std::string result = dir.File("result.txt");
  // The result file exists beforehand, so the test can tell an untouched file from one that was
  // emptied or replaced.
  WriteFile(result, "earlier result\n");

  const Args encoding = c.encoding == "raw" ? Args{"--raw"} : Args{"-e", c.encoding};
  // Puts the encoding options in front of a run's own arguments. It takes the list by value, so
  // each run starts from a fresh one.
  const auto with = [&encoding](Args args) {
    args.insert(args.begin(), encoding.begin(), encoding.end());
    return args;
  };
  const RunResult toStdout = RunKamiori(with({input}));
  EXPECT_EQ(toStdout.exitCode, 1);
  EXPECT_EQ(toStdout.out, "");
  // The colons on both sides of the number make the match exact: an expected offset of 2 is not
  // found in a message that says 20.
  EXPECT_NE(toStdout.err.find(input + ": byte " + std::to_string(c.offset) + ": "), std::string::npos)
      << toStdout.err;

  const RunResult toFile = RunKamiori(with({"-o", result}), c.bytes);
  EXPECT_EQ(toFile.exitCode, 1);
  EXPECT_NE(toFile.err.find("standard input: byte " + std::to_string(c.offset) + ": "), std::string::npos)
      << toFile.err;
  EXPECT_EQ(ReadFile(result), "earlier result\n");
  // The full listing is compared, so a temporary file left beside the result after the failure
  // would be noticed.
  EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"input.txt", "result.txt"}));
}

const std::string kLong(100000, 'a');  // beyond one read of the tool

// The offset follows from the good bytes before the fault. In Utf8Surrogate E3 81 82 is a whole
// character, so ED A0 80 begins at 3; in RawOddCount five bytes make two units and leave the byte
// at 4. Some literals are split, as in "\x3D\xD8" "a\0", because a hex escape takes in every hex
// digit that follows, and the letter a is one.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    ::testing::Values(
        BadInputCase{"Utf8Truncated", "utf-8", "ab\xE3\x81", 2},
        BadInputCase{"Utf8CutByAscii", "utf-8", "ab\xE3\x81z", 2},
        BadInputCase{"Utf8StrayContinuation", "utf-8", "abc\x80", 3},
        BadInputCase{"Utf8OverlongTwoBytes", "utf-8", "x\xC0\xAF", 1},
        BadInputCase{"Utf8OverlongThreeBytes", "utf-8", "\xE0\x80\xAF", 0},
        BadInputCase{"Utf8OverlongFourBytes", "utf-8", "\xF0\x80\x80\xAF", 0},
        BadInputCase{"Utf8Surrogate", "utf-8", "\xE3\x81\x82\xED\xA0\x80", 3},
        BadInputCase{"Utf8BeyondUnicode", "utf-8", "\xF4\x90\x80\x80", 0},
        BadInputCase{"Utf8NeverUsedByte", "utf-8", "a\xFF", 1},
        BadInputCase{"Utf8AfterOneRead", "utf-8", kLong + "\xE3\x81", 100000},
        BadInputCase{"Cp932LeadAtEnd", "cp932", "\x82\xA0\x82", 2},
        BadInputCase{"Cp932BadTrail", "cp932", "ab\x81\x20", 2},
        BadInputCase{"Cp932UndefinedPair", "cp932", "\x85\x40", 0},
        BadInputCase{"Cp932UndefinedByte", "cp932", "abc\xA0", 3},
        BadInputCase{"Cp932AfterOneRead", "cp932", kLong + "\xFD", 100000},
        BadInputCase{"Utf16OddCount", "utf-16le", std::string("a\0b", 3), 2},
        BadInputCase{"Utf16LoneLow", "utf-16le", std::string("a\0\x00\xDC", 4), 2},
        BadInputCase{"Utf16HighWithoutLow", "utf-16le", std::string("\x3D\xD8" "a\0", 4), 0},
        BadInputCase{"Utf16HighAtEnd", "utf-16le", std::string("a\0\x3D\xD8", 4), 2},
        BadInputCase{"RawOddCount", "raw", std::string("a\0b\0c", 5), 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be read at all has no byte at fault.
TEST(BadInputTest, MissingFileIsNamedWithoutAByte) {
  // The message is compared whole, so the system's own text for the error is part of what is
  // expected, and no byte offset may appear in it.
  const RunResult run = RunKamiori({"/nonexistent/kamiori-input.txt"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "kamiori: /nonexistent/kamiori-input.txt: cannot open: No such file or directory\n");
}

// On Linux a directory can be opened for reading and only the read fails, so this message needs
// more from the tool than a failed open.
TEST(BadInputTest, DirectoryIsRefused) {
  TempDir dir;
  const RunResult run = RunKamiori({dir.path()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "kamiori: " + dir.path() + ": cannot open: Is a directory\n");
}

// A byte order mark that says another encoding than -e is bad input at byte 0.
TEST(BadInputTest, ByteOrderMarkContradictingTheEncoding) {
  // The second and fourth cases carry the UTF-16LE mark, the others the UTF-8 one. The marks are
  // split from the letters after them so that the letters are not read as hex digits.
  const struct {
    Args args;
    std::string bytes;
  } cases[] = {
      {{"-e", "cp932"}, "\xEF\xBB\xBF\x82\xA0"},
      {{"-e", "sjis"}, std::string("\xFF\xFE" "a\0", 4)},
      {{"-e", "utf-16le"}, "\xEF\xBB\xBF" "ab"},
      {{"-e", "utf-8"}, std::string("\xFF\xFE" "a\0", 4)},
  };
  for (const auto& c : cases) {
    const RunResult run = RunKamiori(c.args, c.bytes);
    // The element at index 1 is the encoding name, which tells the cases apart when one fails.
    EXPECT_EQ(run.exitCode, 1) << c.args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("standard input: byte 0: "), std::string::npos) << run.err;
  }
}

// --- Line breaks of the text encodings. ---

class TextModeTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(TextModeTest, GivesExpectedOutput) {
  const RunResult run = RunKamiori(GetParam().args, GetParam().input);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, GetParam().output);
}

// A kana counts as two at these widths, so width 4 holds あい, and in HungMarkAtEnd the 、 hangs past
// the full line うえ. Ranges count UTF-16 units, with a line break as two: in RangeCountsBreakAsTwo
// 見出し and its break take 0 to 5, and the eight kana end at 13. The range is set off by breaks of
// its own, hence the empty lines there. A byte order mark is not counted, so 0:3 in
// Utf8MarkWithRange covers abc.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextModeTest,
    ::testing::Values(
        OutputCase{"NoFinalBreakGetsOne", {"-w", "4"}, "abcdefghij", "abcd\nefgh\nij\n"},
        OutputCase{"FinalBreakStaysOne", {"-w", "10"}, "abc\n", "abc\n"},
        OutputCase{"FinalCrLfStays", {"-w", "10"}, "abc\r\n", "abc\r\n"},
        OutputCase{"FinalEmptyLinesStay", {"-w", "10"}, "abc\n\n\n", "abc\n\n\n"},
        OutputCase{"LeadingEmptyLinesStay", {"-w", "10"}, "\n\nabc\n", "\n\nabc\n"},
        OutputCase{"OnlyBreaks", {"-w", "10"}, "\n\n\n", "\n\n\n"},
        OutputCase{"LeadingMarkNotHungOnEmptyLine", {"-w", "10"}, "\n、abc", "\n、abc\n"},
        OutputCase{"FullLineThenBreak", {"-w", "4"}, "abcd\n", "abcd\n"},
        OutputCase{"HungMarkAtEnd", {"-w", "4"}, "あいうえ、", "あい\nうえ、\n"},
        OutputCase{"BreakAfterHungMarkEndsThatLine", {"-w", "4"}, "abcd、\nefg", "abcd、\nefg\n"},
        OutputCase{"EmptyLineAfterHungMarkStays", {"-w", "4"}, "abcd、\n\nefg", "abcd、\n\nefg\n"},
        OutputCase{"HungMarkThenBreakAtTheEnd", {"-w", "10"}, "abcdefghij.\r\n", "abcdefghij.\r\n"},
        OutputCase{"InnerEmptyLinesStay", {"-w", "10"}, "abc\n\n\ndef", "abc\n\n\ndef\n"},
        OutputCase{"LeadingBreakStays", {"-w", "10"}, "\nabc", "\nabc\n"},
        OutputCase{"OnlyABreak", {"-w", "4"}, "\n", "\n"},
        OutputCase{"Empty", {"-w", "4"}, "", ""},
        OutputCase{"LoneCrStays", {"-w", "10"}, "ab\rcd", "ab\rcd\n"},
        // The text's own line starts are kept: a full line before them takes
        // neither a closing mark nor a lone CR from them.
        OutputCase{"MarkBeginningATextLineStays", {"-w", "10"}, "abcdefghij\n)xyz\n", "abcdefghij\n)xyz\n"},
        OutputCase{"JapaneseMarkBeginningATextLineStays", {"-w", "4"}, "あいうえ\r\n、お\r\n",
                   "あい\r\nうえ\r\n、お\r\n"},
        OutputCase{"MarkStaysUnderCp932", {"-w", "4", "-e", "cp932"}, "abcd\n\x81\x42x\n", "abcd\n\x81\x42x\n"},
        OutputCase{"LoneCrBeginningALineStays", {"-w", "4"}, "abcd\rxy\n", "abcd\n\rxy\n"},
        // Both codes of a two-code character stay as they are, and count as
        // Windows' form of the character: ≒ two bytes, 纊 one.
        OutputCase{"Cp932KeepsTheInputsCodes", {"-w", "4", "-e", "cp932"}, "\x87\x90\xED\x40\x81\xE0\xFA\x5C\n",
                   "\x87\x90\xED\x40\n\x81\xE0\xFA\x5C\n"},
        OutputCase{"CrLfOption", {"-w", "4", "--crlf"}, "abcdef\nxy\n", "abcd\r\nef\r\nxy\r\n"},
        OutputCase{"LfOption", {"-w", "4", "--lf"}, "abcdef\r\nxy\r\n", "abcd\nef\nxy\n"},
        OutputCase{"CrLfInputGivesCrLf", {"-w", "4"}, "abcdef\r\nxy\n", "abcd\r\nef\r\nxy\r\n"},
        OutputCase{"FirstBreakDecides", {"-w", "4"}, "abcdef\nxy\r\n", "abcd\nef\nxy\n"},
        OutputCase{"NoBreakGivesLf", {"-w", "4"}, "abcdef", "abcd\nef\n"},
        OutputCase{"CrLfWithLeadingEmptyLine", {"-w", "4"}, "\r\nab\r\n\r\n", "\r\nab\r\n\r\n"},
        OutputCase{"Utf8MarkKeptAndNotCounted", {"-w", "4"}, "\xEF\xBB\xBF" "abcdef", "\xEF\xBB\xBF" "abcd\nef\n"},
        OutputCase{"Utf8MarkThenBreak", {"-w", "4"}, "\xEF\xBB\xBF\r\nab", "\xEF\xBB\xBF\r\nab\r\n"},
        OutputCase{"Utf8MarkAlone", {"-w", "4"}, "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
        OutputCase{"Utf8MarkWithRange", {"-w", "2", "-r", "0:3"}, "\xEF\xBB\xBF" "abcd", "\xEF\xBB\xBF\nab\nc\nd"},
        OutputCase{"Utf16MarkNamesTheEncoding", {"-w", "2"}, std::string("\xFF\xFE" "a\0b\0c\0\r\0\n\0", 12),
                 std::string("\xFF\xFE" "a\0b\0\r\0\n\0c\0\r\0\n\0", 16)},
        OutputCase{"Utf16MarkWithEncoding", {"-w", "1", "-e", "UTF-16LE"}, std::string("\xFF\xFE" "a\0b\0", 6),
                 std::string("\xFF\xFE" "a\0\n\0b\0\n\0", 10)},
        OutputCase{"MarkInsideTextIsACharacter", {"-w", "4"}, "ab\xEF\xBB\xBF" "cd", "ab\xEF\xBB\xBF" "c\nd\n"},
        OutputCase{"JapaneseWidth", {"-w", "10"}, "今日は良い天気です。\n明日も晴れるでしょう。",
                 "今日は良い\n天気です。\n明日も晴れ\nるでしょう。\n"},
        OutputCase{"RangeInsideLine", {"-w", "6", "-r", "2:8"}, "12あいうえおか34", "12\nあいう\nえおか\n34"},
        OutputCase{"RangeCountsBreakAsTwo", {"-w", "6", "-r", "5:13"}, "見出し\nあいうえおかきく\n終わり\n",
                 "見出し\n\nあいう\nえおか\nきく\n\n終わり\n"},
        OutputCase{"RangeBeyondTextClamped", {"-w", "4", "-r", "2:999"}, "abcdefg", "ab\ncdef\ng\n"},
        OutputCase{"RangeEmptyAfterClamping", {"-w", "4", "-r", "50:60"}, "abcdefg", "abcd\nefg\n"},
        OutputCase{"RangeEmpty", {"-w", "4", "-r", "3:3"}, "abcdefg", "abcd\nefg\n"},
        OutputCase{"Cp932", {"-w", "4", "-e", "cp932"}, "\x82\xA0\x82\xA2\x82\xA4\n", "\x82\xA0\x82\xA2\n\x82\xA4\n"},
        OutputCase{"Cp932CrLf", {"-w", "4", "-e", "cp932"}, "\x82\xA0\x82\xA2\x82\xA4\r\n", "\x82\xA0\x82\xA2\r\n\x82\xA4\r\n"},
        OutputCase{"Utf16", {"-w", "1", "-e", "utf-16le"}, std::string("a\0b\0\n\0", 6),
                 std::string("a\0\n\0b\0\n\0", 8)},
        // In UTF-16LE the first line break is found and read by whole units:
        // U+0D0A holds an 0A byte, U+010D a 0D byte.
        OutputCase{"Utf16LineFeedIsAWholeUnit", {"-w", "4", "-e", "utf-16le"}, std::string("\x0A\x0D\r\0\n\0a\0", 8),
                   std::string("\x0A\x0D\r\0\n\0a\0\r\0\n\0", 12)},
        OutputCase{"Utf16CarriageReturnIsAWholeUnit", {"-w", "4", "-e", "utf-16le"},
                   std::string("\x0D\x01\n\0a\0\r\0\n\0", 10), std::string("\x0D\x01\n\0a\0\n\0", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Against the engine, in-process. ---

TEST(RawTest, IsByteForByteTheEngineResult) {
  // The fixed seed gives the same rounds in every run with the same standard library, so a failing
  // round can be repeated.
  std::mt19937 rng(20241);
  for (int round = 0; round < 60; ++round) {
    const std::u16string text = RandomText(rng, std::uniform_int_distribution<size_t>(0, 400)(rng));
    // Two rounds in three stay at 12 or below, where lines break often; the rounds divisible by 3
    // go up to 120.
    const int width = std::uniform_int_distribution<int>(1, round % 3 ? 12 : 120)(rng);
    std::u16string expected;
    Args args{"--raw", "-w", std::to_string(width)};
    // Odd rounds reshape a range, even ones the whole text.
    if (round % 2) {
      const long long size = static_cast<long long>(text.size());
      // Positions may lie up to five units past the end, so ranges that need clamping, or lie
      // wholly outside the text, also reach both sides.
      std::uniform_int_distribution<long long> position(0, size + 5);
      long long start = position(rng), end = position(rng);
      // The tool refuses a range whose start is above its end as a usage error, so the two are put
      // in order. Equal positions are left, since an empty range is allowed.
      if (start > end) std::swap(start, end);
      args.insert(args.end(), {"-r", std::to_string(start) + ":" + std::to_string(end)});
      expected = ReshapeRange(text, width, start, end);
    } else {
      expected = Reshape(text, width);
    }
    const RunResult run = RunKamiori(args, ToBytes(text));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out, ToBytes(expected)) << "round " << round << ", width " << width;
  }
}

TEST(RawTest, KeepsUnitsThatNoEncodingAllows) {
  // The length is given because the text holds a zero unit, and the seven units are a, D800, b,
  // DC00, 0, c and CR. The first split keeps b from being read as a further digit of D800.
  const std::u16string text = std::u16string(u"a\xD800" u"b\xDC00" u"\0c\r", 7);
  const RunResult run = RunKamiori({"--raw", "-w", "2"}, ToBytes(text));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ToBytes(Reshape(text, 2)));
}

TEST(RawTest, LongTextAcrossManyReads) {
  std::mt19937 rng(7);
  // 300,000 units are 600,000 bytes, more than one read of 512 KiB (524,288 bytes).
  const std::u16string text = RandomText(rng, 300000);
  for (const Args& args : {Args{"--raw", "-w", "37"}, Args{"--raw", "-w", "37", "-r", "123456:234567"}}) {
    const RunResult run = RunKamiori(args, ToBytes(text));
    ASSERT_EQ(run.exitCode, 0);
    // Three arguments mean the run without a range. The width and the range are written out again
    // here and must match the lists above. Comparing inside EXPECT_TRUE keeps a failure from
    // printing both long texts.
    EXPECT_TRUE(run.out == ToBytes(args.size() == 3 ? Reshape(text, 37) : ReshapeRange(text, 37, 123456, 234567)));
  }
}

// A range that begins far into a stream: the text before it is held in a
// temporary file until the range is known to begin.
TEST(RawTest, RangeFarIntoTheText) {
  std::mt19937 rng(8);
  const std::u16string text = RandomText(rng, 2600000);
  // The first start lies inside the 2,600,000 units. The second lies beyond them, so the input
  // ends before the range begins and the text held back must still come out as the engine gives
  // it.
  for (long long start : {2500000LL, 2700000LL}) {
    const RunResult run =
        RunKamiori({"--raw", "-w", "20", "-r", std::to_string(start) + ":" + std::to_string(start + 1000)},
                   ToBytes(text));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out == ToBytes(ReshapeRange(text, 20, start, start + 1000))) << start;
  }
}

TEST(EncodingTest, TextEncodingsAgreeWithTheEngine) {
  std::mt19937 rng(99);
  TextKinds kinds;
  kinds.inexactCp932 = false;  // characters that all three encodings hold
  for (int round = 0; round < 25; ++round) {
    const std::u16string text = RandomText(rng, std::uniform_int_distribution<size_t>(0, 300)(rng), kinds);
    const int width = std::uniform_int_distribution<int>(1, 30)(rng);
    const bool crlf = round % 2;
    // One expected text serves both encodings; only its form as bytes differs between the two
    // comparisons.
    const std::u16string expected = TextResult(EngineView(text), width, crlf);
    Args args{"-w", std::to_string(width), crlf ? "--crlf" : "--lf"};

    // Copies the common arguments before adding the encoding, so the two runs differ in nothing
    // else.
    const auto with = [&](const char* encoding) {
      Args all = args;
      all.insert(all.end(), {"-e", encoding});
      return all;
    };
    const RunResult utf8 = RunKamiori(with("utf-8"), ToUtf8(text));
    ASSERT_EQ(utf8.exitCode, 0) << utf8.err;
    EXPECT_EQ(utf8.out, ToUtf8(expected)) << "round " << round;
    // The raw bytes of the units serve as UTF-16LE input here, without a byte order mark, so -e
    // has to name the encoding.
    const RunResult utf16 = RunKamiori(with("utf-16le"), ToBytes(text));
    ASSERT_EQ(utf16.exitCode, 0) << utf16.err;
    EXPECT_EQ(FromBytes(utf16.out), expected) << "round " << round;
  }
}

// The usual names of each encoding, in any case.
TEST(EncodingTest, UsualNamesAreAccepted) {
  // Each group holds the same three kana in its own encoding. At width 4 the break falls after the
  // second, so a name taken for another encoding would not give this output.
  const struct {
    std::vector<const char*> names;
    std::string input;
    std::string output;
  } encodings[] = {
      {{"utf-8", "UTF-8", "utf8", "Utf8"}, "あいう", "あい\nう\n"},
      {{"cp932", "CP932", "ms932", "MS932", "windows-31j", "Windows-31J", "sjis", "SJIS", "shift_jis",
        "Shift_JIS", "shift-jis", "SHIFT-JIS"},
       "\x82\xA0\x82\xA2\x82\xA4", "\x82\xA0\x82\xA2\n\x82\xA4\n"},
      {{"utf-16le", "UTF-16LE", "utf16le", "UTF16LE"}, std::string("\x42\x30\x44\x30\x46\x30", 6),
       std::string("\x42\x30\x44\x30\n\0\x46\x30\n\0", 10)},
  };
  for (const auto& encoding : encodings) {
    for (const char* name : encoding.names) {
      const RunResult run = RunKamiori({"-w", "4", "-e", name}, encoding.input);
      EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
      EXPECT_EQ(run.out, encoding.output) << name;
    }
  }
}

TEST(EncodingTest, HelpSaysWhatShiftJisMeans) {
  const RunResult run = RunKamiori({"--help"});
  // The line break in the searched text requires the name to stand at the end of a line of the
  // help.
  EXPECT_NE(run.out.find("Shift_JIS\n"), std::string::npos);
  EXPECT_NE(run.out.find("means code page 932 here"), std::string::npos);
}

TEST(EncodingTest, Cp932AgreesWithUtf8) {
  std::mt19937 rng(5);
  TextKinds kinds;
  kinds.inexactCp932 = false;
  // Characters that need a surrogate pair have no CP932 code, so the text could not be written as
  // input for the first run.
  kinds.surrogatePairs = false;
  for (int round = 0; round < 15; ++round) {
    const std::u16string text = RandomText(rng, 300, kinds);
    const std::string width = std::to_string(round + 1);
    // Rounds 0 to 14 give the widths 1 to 15. The CP932 result is decoded and written again as
    // UTF-8 for the comparison, and the second run names no encoding, so it also relies on UTF-8
    // being the default.
    const RunResult cp932 = RunKamiori({"-w", width, "-e", "cp932"}, Cp932Bytes(text));
    const RunResult utf8 = RunKamiori({"-w", width}, ToUtf8(text));
    ASSERT_EQ(cp932.exitCode, 0) << cp932.err;
    EXPECT_EQ(ToUtf8(FromCp932(cp932.out)), utf8.out);
  }
}

// --- Result files. ---

TEST(OutputFileTest, ReplacesTheFileAndLeavesNothingElse) {
  TempDir dir;
  const std::string result = dir.File("result.txt");
  WriteFile(result, "old\n");
  // The mode is set after the file is written because the umask affects the mode a new file gets.
  // 0640 differs from the common 0644 and 0600, so a result with a default mode would be noticed.
  chmod(result.c_str(), 0640);
  const RunResult run = RunKamiori({"-w", "4", "-o", result}, "abcdefg\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(result), "abcd\nefg\n");
  EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"result.txt"});
  struct stat info;
  ASSERT_EQ(stat(result.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode holds beside the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// The earlier file's mode is read from a file larger than a 32-bit size can
// hold (sparse, so it costs nothing): a 32-bit build must use 64-bit sizes.
TEST(OutputFileTest, LargeEarlierFileKeepsItsMode) {
  TempDir dir;
  const std::string result = dir.File("result.txt");
  WriteFile(result, "old\n");
  // 3 << 30 is 3,221,225,472, above the 2,147,483,647 a signed 32-bit size can hold. truncate
  // lengthens the file here without writing data.
  ASSERT_EQ(truncate(result.c_str(), 3LL << 30), 0);
  chmod(result.c_str(), 0640);
  const RunResult run = RunKamiori({"-o", result}, "abc\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Only the new text may remain; writing over the start of the old file would leave its length at
  // 3 GiB.
  EXPECT_EQ(ReadFile(result), "abc\n");
  struct stat info;
  ASSERT_EQ(stat(result.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(OutputFileTest, InputFileMayBeTheResultFile) {
  TempDir dir;
  const std::string file = dir.File("text.txt");
  std::string text;
  // A line is twelve characters of three bytes and a break, 37 bytes, so the file has 1,480,000
  // bytes. The tool is still reading it after its first block, and a result written straight into
  // the file would destroy input not yet read.
  for (int i = 0; i < 40000; ++i) text += "あいうえお、かきくけこ。\n";  // larger than one read
  WriteFile(file, text);
  // Worked out from the text in memory, since the run replaces the file it was written to.
  const std::string expected = ToUtf8(TextResult(EngineView(ToUtf16(text)), 8, false));
  const RunResult run = RunKamiori({"-w", "8", "-o", file, file});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(ReadFile(file) == expected);
  EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"text.txt"});
}

// A run ended by a signal while the result is being written leaves the
// earlier file as it was and no temporary file behind.
TEST(OutputFileTest, SignalLeavesTheEarlierFile) {
  TempDir dir;
  const std::string fifo = dir.File("input.fifo");
  const std::string result = dir.File("result.txt");
  // A FIFO lets the test decide when the input ends, and so keep the run going for as long as it
  // needs.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WriteFile(result, "earlier result\n");

  const pid_t pid = SpawnKamiori({"-o", result, fifo}, nullptr);
  // Opening a FIFO for writing waits until a reader has opened it, so the tool must be started
  // first. Once this returns, the tool has its input open.
  const int writer = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const std::string text(1 << 20, 'a');  // more than the tool holds before writing
  // A pipe holds far less than this 1 MiB by default on Linux, so the write returns only after the
  // tool has read most of the text.
  ASSERT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  // The temporary file exists while the input is still open.
  for (int wait = 0; wait < 200 && ListDir(dir.path()).size() < 3; ++wait) usleep(10000);
  // The three entries are the FIFO, the earlier result and the temporary file. The loop above
  // waits for the third for up to 200 times 10 ms, about two seconds.
  EXPECT_EQ(ListDir(dir.path()).size(), 3u);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // Closed only after the process has ended: closing it earlier would end the input and let the
  // run finish and replace the result.
  close(writer);
  // This holds only for a process that a signal ended. A tool that caught the signal, tidied up
  // and then left with an exit code would fail here.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(result), "earlier result\n");
  EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"input.fifo", "result.txt"}));
}

// The arguments are well formed, so the code is 1 and not the 2 of a usage error, and the message
// has to name the place that failed.
TEST(OutputFileTest, UnwritablePlaceIsAnError) {
  const RunResult run = RunKamiori({"-o", "/nonexistent/dir/result.txt"}, "abc");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("/nonexistent/dir/result.txt"), std::string::npos);
}

}  // namespace
}  // namespace kamiori::testing
