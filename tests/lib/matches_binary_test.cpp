// The library gives what the kamiori executable gives: the same bytes for
// the same input and options, the same fault at the same byte, the same
// refusal of options; and a stream gives the same as one call however the
// input is cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "api_harness.h"
#include "random_text.h"
#include "text_forms.h"

namespace kamiori::testing {
namespace {

struct Case {
  Named options;
  std::string input;
};

std::string Pick(std::mt19937& rng, const std::vector<std::string>& from) {
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

bool Chance(std::mt19937& rng, int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }

// A text in a random encoding, now and then with a byte order mark (right
// or wrong), or a fault; and random options, some of which cannot be used
// together.
Case RandomCase(std::mt19937& rng) {
  Case c;
  const int widthKind = std::uniform_int_distribution<int>(0, 9)(rng);
  const int width = widthKind == 0 ? 1 : widthKind == 1 ? 2 : std::uniform_int_distribution<int>(3, 40)(rng);
  c.options.push_back({"width", std::to_string(width)});

  const std::string encoding = Pick(rng, {"utf-8", "cp932", "utf-16le", "sjis", ""});
  const std::string named = encoding.empty() ? "" : Pick(rng, {encoding, ""});
  if (!named.empty()) c.options.push_back({"encoding", named});
  const size_t length = std::uniform_int_distribution<size_t>(0, 300)(rng);
  TextKinds kinds;
  if (encoding == "cp932" || encoding == "sjis") {
    c.input = RandomCp932(rng, length);
  } else if (encoding == "utf-16le") {
    c.input = ToBytes(RandomUtf16(rng, length / 2, kinds));
    if (named.empty() || Chance(rng, 30)) c.input = "\xFF\xFE" + c.input;
  } else {
    c.input = ToUtf8(RandomText(rng, length / 2, kinds));
    if (Chance(rng, 15)) c.input = "\xEF\xBB\xBF" + c.input;
  }
  if (Chance(rng, 10) && !c.input.empty()) {
    // A byte that no encoding here takes at that place, or a cut character.
    const size_t at = std::uniform_int_distribution<size_t>(0, c.input.size() - 1)(rng);
    c.input.insert(at, Chance(rng, 50) ? "\xFF" : "\x81\x20");
    if (Chance(rng, 30)) c.input.pop_back();
  }

  if (Chance(rng, 20)) c.options.push_back({Pick(rng, {"lf", "crlf"}), "1"});
  if (Chance(rng, 2)) c.options.push_back({"lf", "1"});  // with crlf: refused
  if (Chance(rng, 30)) c.options.push_back({"fit", Pick(rng, {"1", "0"})});
  if (Chance(rng, 30)) c.options.push_back({"kinsoku", Pick(rng, {"jis", "window"})});
  if (Chance(rng, 25)) c.options.push_back({"words", "1"});
  if (Chance(rng, 10)) c.options.push_back({"phrases", "1"});
  if (Chance(rng, 20)) c.options.push_back({"indent", "1"});
  if (Chance(rng, 15)) c.options.push_back({"reflow", "1"});
  if (Chance(rng, 15)) c.options.push_back({"pad", Pick(rng, {" ", ".", "1", "~"})});
  if (Chance(rng, 30)) c.options.push_back({"measure", Pick(rng, {"cp932", "utf-8", "columns"})});
  if (Chance(rng, 10)) c.options.push_back({"ambiguous", Pick(rng, {"wide", "narrow"})});
  if (Chance(rng, 5)) c.options.push_back({"best-fit", "1"});
  std::shuffle(c.options.begin(), c.options.end(), rng);
  return c;
}

std::vector<size_t> RandomCuts(std::mt19937& rng, size_t n) {
  std::vector<size_t> cuts;
  const int pieces = std::uniform_int_distribution<int>(0, 8)(rng);
  for (int i = 0; i < pieces; ++i) cuts.push_back(std::uniform_int_distribution<size_t>(0, n)(rng));
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

void ExpectSameAsBinary(const Case& c, std::mt19937& rng) {
  SCOPED_TRACE(::testing::PrintToString(ArgsOf(c.options)) + " on " + std::to_string(c.input.size()) + " bytes");
  const RunResult run = RunKamiori(ArgsOf(c.options), c.input);
  ASSERT_GE(run.exitCode, 0);
  kamiori_error err{};
  const OptionsPtr options = MakeOptions(c.options, &err);
  ASSERT_TRUE(options) << err.message;  // every value here is valid on its own

  const Outcome whole = Rebreak(options.get(), c.input);
  const Outcome toSink = RebreakTo(options.get(), c.input);
  EXPECT_EQ(toSink.code, whole.code);
  EXPECT_EQ(toSink.error.offset, whole.error.offset);
  if (whole.code == KAMIORI_OK) EXPECT_EQ(toSink.out, whole.out);
  const Outcome streamed = Streamed(options.get(), c.input, RandomCuts(rng, c.input.size()));
  switch (run.exitCode) {
    case 0:
      ASSERT_EQ(whole.code, KAMIORI_OK) << whole.error.message;
      EXPECT_EQ(whole.out, run.out);
      ASSERT_EQ(streamed.code, KAMIORI_OK) << streamed.error.message;
      EXPECT_EQ(streamed.out, run.out);
      break;
    case 1: {
      ASSERT_EQ(whole.code, KAMIORI_EINPUT);
      EXPECT_EQ(run.err, std::string("kamiori: standard input: ") + whole.error.message + "\n");
      EXPECT_EQ(whole.out, "");
      const std::string at = "byte " + std::to_string(whole.error.offset) + ": ";
      EXPECT_EQ(std::string(whole.error.message).rfind(at, 0), 0u) << whole.error.message;
      ASSERT_EQ(streamed.code, KAMIORI_EINPUT);
      EXPECT_EQ(streamed.error.offset, whole.error.offset);
      EXPECT_STREQ(streamed.error.message, whole.error.message);
      // Nothing after the fault: what the stream gave is the start of what
      // the text before the fault alone gives.
      const Outcome before = Rebreak(options.get(), c.input.substr(0, static_cast<size_t>(whole.error.offset)));
      if (before.code == KAMIORI_OK) {
        EXPECT_EQ(before.out.compare(0, streamed.out.size(), streamed.out), 0);
        EXPECT_EQ(before.out.compare(0, toSink.out.size(), toSink.out), 0);
      }
      break;
    }
    default:
      ASSERT_EQ(run.exitCode, 2);
      ASSERT_EQ(whole.code, KAMIORI_EUSAGE);
      EXPECT_EQ(run.err, std::string("kamiori: ") + whole.error.message + "\nRun with --help for more information.\n");
      EXPECT_EQ(streamed.code, KAMIORI_EUSAGE);
      EXPECT_EQ(kamiori_options_check(options.get(), nullptr), KAMIORI_EUSAGE);
  }
}

TEST(MatchesBinary, RandomTextsAndOptions) {
  std::mt19937 rng(29);
  for (int i = 0; i < 400; ++i) ExpectSameAsBinary(RandomCase(rng), rng);
}

// Texts over several blocks, cut into pieces of every kind of size.
TEST(MatchesBinary, LongTextsInPieces) {
  std::mt19937 rng(1029);
  for (const Named& named : {Named{{"width", "37"}},
                             Named{{"width", "20"}, {"encoding", "cp932"}, {"kinsoku", "jis"}, {"crlf", "1"}},
                             Named{{"width", "70"}, {"reflow", "1"}, {"phrases", "1"}},
                             Named{{"width", "16"}, {"pad", "."}, {"measure", "columns"}}}) {
    Case c{named, ""};
    const bool cp932 = named.size() > 1 && named[1].second == "cp932";
    c.input = cp932 ? RandomCp932(rng, 1200000) : ToUtf8(RandomText(rng, 500000));
    std::vector<size_t> cuts;
    for (size_t at = 0; at < c.input.size(); at += std::uniform_int_distribution<size_t>(1, 300000)(rng)) {
      cuts.push_back(at);
    }
    SCOPED_TRACE(::testing::PrintToString(ArgsOf(named)));
    const RunResult run = RunKamiori(ArgsOf(named), c.input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const OptionsPtr options = MakeOptions(named);
    EXPECT_EQ(Rebreak(options.get(), c.input).out, run.out);
    const Outcome streamed = Streamed(options.get(), c.input, cuts);
    EXPECT_EQ(streamed.code, KAMIORI_OK);
    EXPECT_EQ(streamed.out, run.out);
  }
}

}  // namespace
}  // namespace kamiori::testing
