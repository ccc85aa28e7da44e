// The calls of kamiori/kamiori.h on their own: options by name and their
// faults, streams used wrongly or stopped by their sink, and the widest
// line.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "api_harness.h"
#include "random_text.h"
#include "run_kamiori.h"
#include "utf.h"

namespace kamiori::testing {
namespace {

// Three sources have to agree: the string the library returns, the header's three numbers, and
// KAMIORI_PROJECT_VERSION. Raising one without the others fails here.
TEST(Api, Version) {
  const std::string expected = std::to_string(KAMIORI_VERSION_MAJOR) + "." + std::to_string(KAMIORI_VERSION_MINOR) +
                               "." + std::to_string(KAMIORI_VERSION_PATCH);
  EXPECT_EQ(kamiori_version(), expected);
  EXPECT_EQ(expected, KAMIORI_PROJECT_VERSION);
}

// One call of kamiori_options_set and what it must leave in the error: the code, which is also the
// return value, and the exact message, empty on success.
struct SetCase {
  const char* name;
  const char* value;
  int code;
  const char* message;
};

class OptionSet : public ::testing::TestWithParam<SetCase> {};

TEST_P(OptionSet, GivesTheCommandLinesWords) {
  const SetCase& c = GetParam();
  const OptionsPtr options(kamiori_options_new());
  kamiori_error err;
  // Filled with junk so that the checks below prove each field is written by the call, on success
  // too: code 0, offset -1 and an empty message.
  std::memset(&err, 0x55, sizeof err);
  EXPECT_EQ(kamiori_options_set(options.get(), c.name, c.value, &err), c.code);
  EXPECT_EQ(err.code, c.code);
  // An option has no place in the input, so the offset is -1 for refused and accepted values
  // alike.
  EXPECT_EQ(err.offset, -1);
  EXPECT_STREQ(err.message, c.message);
}

// The accepted cases come first, among them the upper limit of the width and a null value. Then
// come values refused with the option's own wording, options that exist only on the command line,
// and names that are no option at all. Names are given without dashes, so "-width" is unknown, and
// so is the short form "w".
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionSet,
    ::testing::Values(
        SetCase{"width", "16383", 0, ""}, SetCase{"width", nullptr, 0, ""}, SetCase{"fit", "0", 0, ""},
        SetCase{"pad", "~", 0, ""}, SetCase{"encoding", "Windows-31J", 0, ""},
        SetCase{"best-fit", "1", 0, ""},
        SetCase{"width", "0", KAMIORI_EUSAGE, "--width: '0' is not a number from 1 to 16383"},
        SetCase{"width", "-3", KAMIORI_EUSAGE, "--width: '-3' is not a number from 1 to 16383"},
        SetCase{"width", "", KAMIORI_EUSAGE, "--width: '' is not a number from 1 to 16383"},
        SetCase{"fit", "yes", KAMIORI_EUSAGE, "--fit: 'yes' is neither 1 nor 0"},
        SetCase{"pad", "ab", KAMIORI_EUSAGE, "--pad: 'ab' is not one printable ASCII character"},
        SetCase{"kinsoku", "strict", KAMIORI_EUSAGE, "--kinsoku: 'strict' is neither window nor jis"},
        SetCase{"measure", "bytes", KAMIORI_EUSAGE, "--measure: 'bytes' is none of cp932, utf-8, columns"},
        SetCase{"encoding", "latin1", KAMIORI_EUSAGE,
                "--encoding: 'latin1' is none of utf-8, cp932, utf-16le or their other names"},
        SetCase{"output", "x", KAMIORI_EUSAGE,
                "--output is the command line's alone: the library gives the result to its caller"},
        SetCase{"range", "1:2", KAMIORI_EUSAGE,
                "--range is the command line's alone: a program gives the library the text to re-break"},
        SetCase{"raw", "1", KAMIORI_EUSAGE,
                "--raw is the command line's alone: the library reads and writes text in its encodings"},
        SetCase{"help", "1", KAMIORI_EUSAGE, "'help' is not an option"},
        SetCase{"w", "5", KAMIORI_EUSAGE, "'w' is not an option"},
        SetCase{"-width", "5", KAMIORI_EUSAGE, "'-width' is not an option"},
        SetCase{"FILE", "a.txt", KAMIORI_EUSAGE, "'FILE' is not an option"},
        SetCase{"", "1", KAMIORI_EUSAGE, "'' is not an option"}));

// Options that cannot be used together are found when they are used, in
// whatever order they were set; a bad value leaves the options as they were.
TEST(Api, CombinationsAreCheckedWhenUsed) {
  const OptionsPtr options(kamiori_options_new());
  kamiori_error err;
  ASSERT_EQ(kamiori_options_set(options.get(), "ambiguous", "wide", &err), 0);
  EXPECT_EQ(kamiori_options_check(options.get(), &err), KAMIORI_EUSAGE);
  EXPECT_STREQ(err.message, "--ambiguous: only with --measure columns");
  // The same bad combination has to be refused by each call that uses the options, each in its own
  // way: a code from the re-break, a null stream, and -1 as the width.
  EXPECT_EQ(Rebreak(options.get(), "abc").code, KAMIORI_EUSAGE);
  EXPECT_EQ(kamiori_stream_new(options.get(), &err), nullptr);
  EXPECT_EQ(kamiori_width(options.get(), "abc", 3, &err), -1);
  EXPECT_EQ(err.code, KAMIORI_EUSAGE);

  // Setting the missing partner later mends the combination; nothing has to be set again.
  ASSERT_EQ(kamiori_options_set(options.get(), "measure", "columns", &err), 0);
  EXPECT_EQ(kamiori_options_check(options.get(), &err), 0);
  // ○ is ambiguous: wide here.
  EXPECT_EQ(kamiori_width(options.get(), "\xE2\x97\x8B", 3, &err), 2);

  ASSERT_EQ(kamiori_options_set(options.get(), "width", "2", &err), 0);
  // The refused "x" must not disturb the width of 2 set just before, which the two-letter lines
  // below show.
  ASSERT_NE(kamiori_options_set(options.get(), "width", "x", &err), 0);
  EXPECT_EQ(Rebreak(options.get(), "abcd").out, "ab\ncd\n");

  ASSERT_EQ(kamiori_options_set(options.get(), "crlf", "1", &err), 0);
  ASSERT_EQ(kamiori_options_set(options.get(), "lf", "1", &err), 0);
  EXPECT_EQ(kamiori_options_check(options.get(), &err), KAMIORI_EUSAGE);
  EXPECT_STREQ(err.message, "--lf excludes --crlf");
  // "0" takes the flag back, which ends the conflict and leaves crlf in force: the lines now end
  // in CR LF.
  ASSERT_EQ(kamiori_options_set(options.get(), "lf", "0", &err), 0);
  EXPECT_EQ(Rebreak(options.get(), "abcd").out, "ab\r\ncd\r\n");
}

TEST(Api, ImpliedOptions) {
  // --reflow implies --words and --indent; --pad implies --fit.
  const OptionsPtr reflow = MakeOptions({{"width", "12"}, {"reflow", "1"}});
  // "> three four" is exactly 12 wide, so "five" moves to a line of its own, and the "> " is
  // repeated there. "three" cannot join the first line either, as "> one two three" would be 15.
  EXPECT_EQ(Rebreak(reflow.get(), "> one two\n> three four five\n").out, "> one two\n> three four\n> five\n");
  const OptionsPtr pad = MakeOptions({{"width", "3"}, {"pad", "."}});
  // あ is two wide and 。 would make four, over the width of 3, so it goes to the next line. Each
  // line is then filled with one "." to reach 3.
  EXPECT_EQ(Rebreak(pad.get(), "\xE3\x81\x82\xE3\x80\x82").out, "\xE3\x81\x82.\n\xE3\x80\x82.\n");
}

// A copy is the options as they were; the copy changes on its own.
TEST(Api, CopiedOptions) {
  const OptionsPtr options = MakeOptions({{"width", "2"}});
  const OptionsPtr copy(kamiori_options_copy(options.get()));
  // Only the copy is changed; the original must go on breaking at 2. The null error pointer is
  // accepted.
  ASSERT_EQ(kamiori_options_set(copy.get(), "width", "3", nullptr), 0);
  EXPECT_EQ(Rebreak(options.get(), "abcdef").out, "ab\ncd\nef\n");
  EXPECT_EQ(Rebreak(copy.get(), "abcdef").out, "abc\ndef\n");
  // No options: the defaults.
  EXPECT_EQ(Rebreak(nullptr, std::string(60, 'a')).out, std::string(50, 'a') + "\n" + std::string(10, 'a') + "\n");
}

TEST(Api, ArgumentsThatAreMissing) {
  kamiori_error err;
  // Starts as a pointer that is neither null nor a result, and n as 7, so that the values checked
  // below must come from the calls.
  char* out = reinterpret_cast<char*>(&err);
  size_t n = 7;
  // Null data with length 0 is an empty text, not a mistake. The result is then an empty string
  // rather than a null pointer, and it is released with kamiori_free like any other.
  EXPECT_EQ(kamiori_rebreak(nullptr, nullptr, 0, &out, &n, &err), 0);
  EXPECT_EQ(n, 0u);
  EXPECT_STREQ(out, "");
  kamiori_free(out);
  // With a length above 0 null data is refused, and out is set to null, so a caller is not left
  // holding the pointer from the call before.
  EXPECT_EQ(kamiori_rebreak(nullptr, nullptr, 1, &out, &n, &err), KAMIORI_EUSAGE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(kamiori_rebreak(nullptr, "a", 1, nullptr, &n, &err), KAMIORI_EUSAGE);
  EXPECT_EQ(kamiori_options_set(nullptr, "width", "3", &err), KAMIORI_EUSAGE);
  // The fault still comes back as the return value when there is no error struct to fill.
  EXPECT_EQ(kamiori_options_set(nullptr, "width", "3", nullptr), KAMIORI_EUSAGE);
  EXPECT_EQ(kamiori_stream_write(nullptr, "a", 1, AppendTo, nullptr, &err), KAMIORI_EUSAGE);
  EXPECT_EQ(kamiori_width(nullptr, nullptr, 0, &err), 0);
  EXPECT_EQ(kamiori_width(nullptr, nullptr, 2, &err), -1);
  // Each of the free functions has to accept null; the deleters and callers' clean-up paths can
  // then run without a check.
  kamiori_options_free(nullptr);
  kamiori_stream_free(nullptr);
  kamiori_free(nullptr);
}

// Faults of the input: the offset counts from the first byte given, byte
// order mark included; nothing is given after the fault.
TEST(Api, BadInput) {
  const OptionsPtr cp932 = MakeOptions({{"encoding", "cp932"}});
  // 81 at index 2 begins a two-byte character that the input ends before completing; the offset is
  // that of the lead byte.
  Outcome bad = Rebreak(cp932.get(), "ab\x81");
  EXPECT_EQ(bad.code, KAMIORI_EINPUT);
  EXPECT_EQ(bad.error.offset, 2);
  EXPECT_EQ(bad.out, "");
  // Three bytes of the mark and three of "abc" come before C0, hence 6.
  bad = Rebreak(nullptr, "\xEF\xBB\xBF" "abc\xC0");
  EXPECT_EQ(bad.error.offset, 6);
  // The mark contradicts the named encoding, so the fault lies at byte 0 although "abc" itself
  // would be valid.
  bad = Rebreak(cp932.get(), "\xEF\xBB\xBF" "abc");
  EXPECT_EQ(bad.code, KAMIORI_EINPUT);
  EXPECT_EQ(bad.error.offset, 0);
  EXPECT_STREQ(bad.error.message, "byte 0: utf-8 byte order mark, but --encoding is cp932");
  kamiori_error err;
  // Measuring checks the input as well: FF on the second line is byte 3 of the whole text, not
  // byte 0 of its line.
  EXPECT_EQ(kamiori_width(nullptr, "ab\n\xFF", 4, &err), -1);
  EXPECT_EQ(err.code, KAMIORI_EINPUT);
  EXPECT_EQ(err.offset, 3);
}

// A long message is cut where a character begins.
TEST(Api, LongMessagesStayUtf8) {
  std::string kana;
  // 300 bytes of three-byte characters, more than the message can hold.
  for (int i = 0; i < 100; ++i) kana += "\xE3\x81\x82";
  kamiori_error err;
  const OptionsPtr options(kamiori_options_new());
  ASSERT_EQ(kamiori_options_set(options.get(), "kinsoku", kana.c_str(), &err), KAMIORI_EUSAGE);
  const std::string message = err.message;
  EXPECT_LT(message.size(), sizeof err.message);
  // After the 12 bytes of the opening words only whole kana may follow, so the rest has to divide
  // by 3. A cut in the middle of a character would leave 1 or 2 over.
  EXPECT_EQ((message.size() - std::strlen("--kinsoku: '")) % 3, 0u) << message;
}

TEST(Api, StreamMisuse) {
  kamiori_error err;
  StreamPtr stream(kamiori_stream_new(nullptr, &err));
  std::string out;
  ASSERT_EQ(kamiori_stream_write(stream.get(), "abc\n", 4, AppendTo, &out, &err), 0);
  // A missing sink is refused without harming the stream: the finish below still succeeds, and the
  // output holds nothing of this second "abc".
  EXPECT_EQ(kamiori_stream_write(stream.get(), "abc", 3, nullptr, &out, &err), KAMIORI_EUSAGE);
  ASSERT_EQ(kamiori_stream_finish(stream.get(), AppendTo, &out, &err), 0);
  EXPECT_EQ(out, "abc\n");
  EXPECT_EQ(kamiori_stream_write(stream.get(), "x", 1, AppendTo, &out, &err), KAMIORI_EUSAGE);
  EXPECT_STREQ(err.message, "the stream has finished");
  EXPECT_EQ(kamiori_stream_finish(stream.get(), AppendTo, &out, &err), KAMIORI_EUSAGE);

  // A fault is found when its bytes are worked on, at the latest when the
  // stream finishes; after it every call gives it again.
  stream.reset(kamiori_stream_new(nullptr, &err));
  // Either code is right here, because the stream may hold back bytes until it has more. The
  // finish has to report the fault in both cases.
  const int written = kamiori_stream_write(stream.get(), "ab\xFF", 3, AppendTo, &out, &err);
  EXPECT_TRUE(written == KAMIORI_OK || written == KAMIORI_EINPUT);
  EXPECT_EQ(kamiori_stream_finish(stream.get(), AppendTo, &out, &err), KAMIORI_EINPUT);
  EXPECT_EQ(err.offset, 2);
  // The offset stays 2, that of the first fault, although this write brings a new byte.
  EXPECT_EQ(kamiori_stream_write(stream.get(), "c", 1, AppendTo, &out, &err), KAMIORI_EINPUT);
  EXPECT_EQ(err.offset, 2);
}

// A stream fed a byte at a time finds the first line break, which says how
// the result's lines end, however far in it is; in UTF-16LE only a whole
// unit 0A 00 is one, not the 0A of U+0A41 or U+300A.
TEST(Api, StreamByteByByteFindsTheFirstLineBreak) {
  std::u16string line;
  // In UTF-16LE the units are 41 0A, 0A 30 and 61 00, so the byte 0A occurs twice in each round
  // and is never a line break. The repeats put the real break about 18000 bytes in.
  for (int i = 0; i < 3000; ++i) line += u"\u0A41\u300Aa";
  const std::string utf16 = "\xFF\xFE" + ToBytes(line + u"\r\nb\n");
  const std::string utf8 = ToUtf8(line) + "\r\nb\n";
  for (const std::string* text : {&utf16, &utf8}) {
    const OptionsPtr options = MakeOptions({{"width", "4"}});
    const Outcome whole = Rebreak(options.get(), *text);
    ASSERT_EQ(whole.code, 0);
    std::vector<size_t> everyByte;
    // Cuts at 1 up to size - 1 make every piece one byte long; Streamed writes the last byte
    // itself after the final cut.
    for (size_t at = 1; at < text->size(); ++at) everyByte.push_back(at);
    const Outcome streamed = Streamed(options.get(), *text, everyByte);
    ASSERT_EQ(streamed.code, 0);
    EXPECT_EQ(streamed.out, whole.out);
    // The breaks put in, long before the text's own, are CR LF as it is.
    const bool units = text == &utf16;
    const std::string crLf = units ? std::string("\r\0\n\0", 4) : "\r\n";
    // Finds the byte offset of the CR before the first LF. In UTF-16LE the unit index is doubled
    // and one unit taken off: an LF at unit 5 is byte 10, its CR byte 8. In UTF-8 the CR is simply
    // one byte earlier.
    const size_t firstBreak = units ? FromBytes(whole.out).find(u'\n') * 2 - 2 : whole.out.find('\n') - 1;
    EXPECT_EQ(whole.out.compare(firstBreak, crLf.size(), crLf), 0) << (units ? "utf-16le" : "utf-8");
    // The text's own breaks are all at its very end, so a break within the first tenth must be one
    // that was put in.
    EXPECT_LT(firstBreak, text->size() / 10);
  }
}

// The stream copies its options: they may be freed or changed at once.
TEST(Api, StreamKeepsItsOptions) {
  OptionsPtr options = MakeOptions({{"width", "2"}});
  kamiori_error err;
  StreamPtr stream(kamiori_stream_new(options.get(), &err));
  // Freed before the first write, so the width of 2 can only come from what the stream kept for
  // itself.
  options.reset();
  std::string out;
  ASSERT_EQ(kamiori_stream_write(stream.get(), "abcde", 5, AppendTo, &out, &err), 0);
  ASSERT_EQ(kamiori_stream_finish(stream.get(), AppendTo, &out, &err), 0);
  EXPECT_EQ(out, "ab\ncd\ne\n");
}

// A sink that lets as many calls pass as the counter says and then returns 1 to stop. The counter
// is lowered before the comparison: from 0 the first call already stops, from 2 the third does.
int StopAfter(void* ctx, const char*, size_t) { return --*static_cast<int*>(ctx) < 0; }

TEST(Api, SinkStopsTheStream) {
  kamiori_error err;
  StreamPtr stream(kamiori_stream_new(nullptr, &err));
  std::string text;
  // About 430,000 bytes, enough for the write itself to reach the sink. With a short text the stop
  // might not come before the finish.
  for (int i = 0; i < 40000; ++i) text += "line " + std::to_string(i) + "\n";
  int calls = 0;
  EXPECT_EQ(kamiori_stream_write(stream.get(), text.data(), text.size(), StopAfter, &calls, &err), KAMIORI_ESTOPPED);
  EXPECT_EQ(err.code, KAMIORI_ESTOPPED);
  // Being stopped is final: the finish gives the same code and does not resume the output.
  EXPECT_EQ(kamiori_stream_finish(stream.get(), StopAfter, &calls, &err), KAMIORI_ESTOPPED);
  // The counter has gone below 0 by now; it is set back so that the whole-text call starts from
  // the same state.
  calls = 0;
  EXPECT_EQ(kamiori_rebreak_to(nullptr, text.data(), text.size(), StopAfter, &calls, &err), KAMIORI_ESTOPPED);
  EXPECT_EQ(kamiori_rebreak_to(nullptr, text.data(), text.size(), nullptr, nullptr, &err), KAMIORI_EUSAGE);
}

// A text, its options and the expected width of its widest line. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct WidthCase {
  const char* name;
  Named options;
  std::string text;
  long long width;
};

class Width : public ::testing::TestWithParam<WidthCase> {};

TEST_P(Width, OfTheWidestLine) {
  const WidthCase& c = GetParam();
  const OptionsPtr options = MakeOptions(c.options);
  kamiori_error err;
  // The width is that of the widest line, not of the whole text: "widest_line" has lines of 2, 6
  // and 4 and gives 6.
  EXPECT_EQ(kamiori_width(options.get(), c.text.data(), c.text.size(), &err), c.width) << err.message;
}

// The same text can differ by measure: two kana are 4 in cp932, the default, and 6 in utf-8, while
// an emoji is 2 in cp932 and columns but 4 in utf-8. The encoding only says how the input is read:
// the UTF-16LE case is "a" and あ, 1 + 2 = 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Width,
    ::testing::Values(
        WidthCase{"empty", {}, "", 0},
        WidthCase{"ascii", {}, "abc", 3},
        WidthCase{"kana_cp932", {}, "\xE3\x81\x82\xE3\x81\x84", 4},
        WidthCase{"kana_utf8", {{"measure", "utf-8"}}, "\xE3\x81\x82\xE3\x81\x84", 6},
        WidthCase{"halfwidth_kana_cp932", {}, "\xEF\xBD\xB1\xEF\xBD\xB2", 2},
        WidthCase{"widest_line", {}, "ab\r\n\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\nabcd\n", 6},
        WidthCase{"byte_order_mark_counts_nothing", {}, "\xEF\xBB\xBF" "ab", 2},
        WidthCase{"cp932_bytes", {{"encoding", "cp932"}}, "\x82\xA0" "a\n" "abc", 3},
        WidthCase{"utf16le", {{"encoding", "utf-16le"}}, std::string("a\0\x42\x30", 4), 3},
        WidthCase{"emoji_cp932", {}, "\xF0\x9F\x98\x80", 2},
        WidthCase{"emoji_utf8", {{"measure", "utf-8"}}, "\xF0\x9F\x98\x80", 4},
        WidthCase{"emoji_columns", {{"measure", "columns"}}, "a\xF0\x9F\x98\x80", 3},
        // A flag is two columns; a skin tone adds none in columns, but its
        // bytes count in bytes.
        WidthCase{"flag_columns", {{"measure", "columns"}}, "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", 2},
        WidthCase{"skin_tone_columns", {{"measure", "columns"}}, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 2},
        WidthCase{"skin_tone_cp932", {}, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 4},
        WidthCase{"combining_columns", {{"measure", "columns"}}, "e\xCC\x81", 1},
        WidthCase{"ambiguous_narrow", {{"measure", "columns"}}, "\xC2\xA7", 1},
        WidthCase{"ambiguous_wide", {{"measure", "columns"}, {"ambiguous", "wide"}}, "\xC2\xA7", 2}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// With --fit no line of the result is wider than the width, but for a line
// of one cluster.
TEST(Api, FittedLinesAreNoWiderThanTheWidth) {
  // A fixed seed, so a failure comes back with the same texts on the next run.
  std::mt19937 rng(7);
  for (const char* measure : {"cp932", "utf-8", "columns"}) {
    for (int width = 1; width <= 12; ++width) {
      const OptionsPtr options = MakeOptions({{"width", std::to_string(width)}, {"fit", "1"}, {"measure", measure}});
      const Outcome outcome = Rebreak(options.get(), ToUtf8(RandomText(rng, 400)));
      ASSERT_EQ(outcome.code, 0);
      size_t from = 0;
      while (from <= outcome.out.size()) {
        // Without another LF the line runs to the end of the output; from then becomes size + 1
        // and the loop ends. After a final LF, from equals the size, and one empty line is
        // measured before that.
        const size_t lf = std::min(outcome.out.find('\n', from), outcome.out.size());
        std::string line = outcome.out.substr(from, lf - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();  // of CR LF
        const long long lineWidth = kamiori_width(options.get(), line.data(), line.size(), nullptr);
        // Such lines are expected at small widths: at width 1 a kana is already 2 in cp932 and
        // cannot be divided. The check below counts code points and allows up to seven, since one
        // cluster may consist of several.
        if (lineWidth > width) {
          // A single cluster wider than the width stands alone.
          EXPECT_LE(ToUtf32(line).size(), 7u) << measure << " " << width << ": " << line;
        }
        from = lf + 1;
      }
    }
  }
}

}  // namespace
}  // namespace kamiori::testing
