// Texts of several blocks through the real kamiori executable, against the
// engine in-process on the same text. The tool reads 512 KiB at a time and
// carries what a block leaves over into the next; on the default UTF-8 path
// it also splits each block between two threads, the second half begun from
// a guess of the state after a line break. Every encoding and option goes
// across such seams here.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "kamiori/cp932.h"
#include "kamiori/paragraph_join.h"
#include "kamiori/reshaper.h"
#include "kamiori/stream_reshaper.h"
#include "random_text.h"
#include "run_kamiori.h"
#include "text_oracle.h"
#include "utf.h"
#include "cp932_bytes.h"

namespace kamiori::testing {
namespace {

using test::Cp932Bytes;

constexpr size_t kBlockBytes = size_t{512} << 10;

enum class Form { kUtf8, kCp932, kUtf16le };

struct BlocksCase {
  const char* name;
  Form form;
  int32_t width;
  Args options;   // beyond -w, -e and the line ends
  Policy policy;  // the rules the options ask for, on the policy for files
  bool crlf = false;
  bool inexactCp932 = false;  // characters without an exact CP932 form (--best-fit)
  long long range[2] = {-1, -1};
  bool reflow = false;  // the text's paragraphs joined first (--reflow)
};

std::ostream& operator<<(std::ostream& os, const BlocksCase& c) { return os << c.name; }

Policy Rules(void (*set)(Policy&)) {
  Policy policy = kFilePolicy;
  set(policy);
  return policy;
}

std::string Encode(const std::u16string& text, Form form) {
  switch (form) {
    case Form::kUtf8: return ToUtf8(text);
    case Form::kCp932: return Cp932Bytes(text);
    case Form::kUtf16le: return ToBytes(text);
  }
  return {};
}

struct StringSink : UnitSink {
  std::u16string units;
  void Put(const char16_t* p, size_t n) override { units.append(p, n); }
};

// The engine's result on the whole text at once, in the text's own form.
std::u16string EngineResult(const std::u16string& text, const BlocksCase& c) {
  std::u16string view = EngineView(text);
  if (c.reflow) view = ToUtf16(JoinParagraphs(ByteEncoding::kUtf8, ToUtf8(view), c.policy));
  if (c.range[0] < 0) return TextResult(view, c.width, c.crlf, c.policy);
  StringSink sink;
  StreamReshaper whole(c.width, c.range[0], c.range[1], sink, c.policy);
  whole.Write(view.data(), view.size());
  whole.Finish();
  return TextLineEnds(sink.units, c.crlf);
}

class ManyBlocksTest : public ::testing::TestWithParam<BlocksCase> {};

TEST_P(ManyBlocksTest, IsTheEngineResult) {
  const BlocksCase& c = GetParam();
  std::mt19937 rng(static_cast<unsigned>(c.width * 7919 + c.options.size() * 31 + static_cast<int>(c.form)));
  TextKinds kinds;
  kinds.inexactCp932 = c.form != Form::kCp932 || c.inexactCp932;
  kinds.surrogatePairs = c.form != Form::kCp932;
  // 1.6 M units: some 3.5 MiB of UTF-8, 2 MiB of CP932, more than four
  // blocks in any form.
  const std::u16string text = RandomText(rng, 1600000, kinds);
  const std::string input = Encode(text, c.form);
  ASSERT_GT(input.size(), 4 * kBlockBytes);

  Args args{"-w", std::to_string(c.width), c.crlf ? "--crlf" : "--lf", "-e",
            c.form == Form::kUtf8 ? "utf-8" : c.form == Form::kCp932 ? "cp932" : "utf-16le"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  if (c.range[0] >= 0) args.insert(args.end(), {"-r", std::to_string(c.range[0]) + ":" + std::to_string(c.range[1])});
  const RunResult run = RunKamiori(args, input);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::string expected = Encode(EngineResult(text, c), c.form);
  ASSERT_EQ(run.out.size(), expected.size());
  // The first difference, not two strings of megabytes.
  size_t at = 0;
  while (at < expected.size() && run.out[at] == expected[at]) ++at;
  EXPECT_EQ(at, expected.size()) << "first difference at byte " << at << " of " << expected.size() << " (block "
                                 << at / kBlockBytes << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Options, ManyBlocksTest,
    ::testing::Values(
        // The default UTF-8 path at widths where lines often end right at a
        // break (the second half's guess fails) and where they seldom do.
        BlocksCase{"Utf8Width1", Form::kUtf8, 1, {}, kFilePolicy},
        BlocksCase{"Utf8Width2", Form::kUtf8, 2, {}, kFilePolicy, true},
        BlocksCase{"Utf8Width5", Form::kUtf8, 5, {}, kFilePolicy},
        BlocksCase{"Utf8Width8", Form::kUtf8, 8, {}, kFilePolicy, true},
        BlocksCase{"Utf8Width50", Form::kUtf8, 50, {}, kFilePolicy},
        BlocksCase{"Cp932", Form::kCp932, 7, {}, kFilePolicy, true},
        BlocksCase{"Cp932BestFit", Form::kCp932, 9, {"--best-fit"}, kFilePolicy, false, true},
        BlocksCase{"Utf16le", Form::kUtf16le, 6, {}, kFilePolicy, true},
        BlocksCase{"Range", Form::kUtf8, 6, {}, kFilePolicy, false, false, {200000, 1100000}},
        BlocksCase{"Fit", Form::kUtf8, 7, {"--fit"}, Rules([](Policy& p) { p.fit = true; })},
        BlocksCase{"KinsokuJis", Form::kUtf8, 7, {"--kinsoku", "jis"},
                   Rules([](Policy& p) { p.kinsoku = Kinsoku::kJis; })},
        BlocksCase{"Words", Form::kUtf8, 9, {"--words"}, Rules([](Policy& p) { p.words = true; })},
        BlocksCase{"Phrases", Form::kUtf8, 9, {"--phrases"}, Rules([](Policy& p) { p.phrases = true; })},
        BlocksCase{"Cp932PhrasesFit", Form::kCp932, 10, {"--phrases", "--fit"}, Rules([](Policy& p) {
                     p.phrases = true;
                     p.fit = true;
                   })},
        BlocksCase{"Pad", Form::kUtf8, 6, {"--pad=."}, Rules([](Policy& p) { p.pad = u'.'; })},
        BlocksCase{"MeasureUtf8", Form::kUtf8, 8, {"--measure", "utf-8"},
                   Rules([](Policy& p) { p.measure = Measure::kUtf8; })},
        BlocksCase{"MeasureColumns", Form::kUtf8, 7, {"--measure", "columns"},
                   Rules([](Policy& p) { p.measure = Measure::kColumns; })},
        BlocksCase{"AmbiguousWide", Form::kUtf8, 7, {"--measure", "columns", "--ambiguous", "wide"},
                   Rules([](Policy& p) {
                     p.measure = Measure::kColumns;
                     p.ambiguousWide = true;
                   })},
        BlocksCase{"Cp932JisWordsFit", Form::kCp932, 8, {"--kinsoku", "jis", "--words", "--fit"},
                   Rules([](Policy& p) {
                     p.kinsoku = Kinsoku::kJis;
                     p.words = true;
                     p.fit = true;
                   }),
                   true},
        BlocksCase{"Indent", Form::kUtf8, 9, {"--indent"}, Rules([](Policy& p) { p.indent = true; })},
        BlocksCase{"Cp932IndentPad", Form::kCp932, 11, {"--indent", "--pad"}, Rules([](Policy& p) {
                     p.indent = true;
                     p.pad = u' ';
                   }),
                   true},
        BlocksCase{"Reflow", Form::kUtf8, 12, {"--reflow"}, Rules([](Policy& p) {
                     p.indent = p.words = true;
                   }),
                   false, false, {-1, -1}, true},
        BlocksCase{"Utf16leReflowFitColumns", Form::kUtf16le, 10, {"--reflow", "--fit", "--measure", "columns"},
                   Rules([](Policy& p) {
                     p.indent = p.words = p.fit = true;
                     p.measure = Measure::kColumns;
                   }),
                   true, false, {-1, -1}, true},
        BlocksCase{"Utf16lePadColumnsRange", Form::kUtf16le, 6, {"--pad=*", "--measure", "columns"},
                   Rules([](Policy& p) {
                     p.pad = u'*';
                     p.measure = Measure::kColumns;
                   }),
                   false, false, {700000, 900000}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kamiori::testing
