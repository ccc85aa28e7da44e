// Re-breaking UTF-8 straight on the bytes gives what the decoder, the engine
// and the encoder give together, for every way the input arrives and both
// policies, and the check stops at the byte where the decoder finds the
// input invalid.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "invalid_utf8.h"
#include "random_text.h"
#include "utf.h"
#include "bytes_in_pieces.h"

namespace kamiori::testing {
namespace {

using test::Utf8InPieces;
using test::Utf8Result;
using test::Utf8ThroughUnits;

void ExpectSameAsThroughUnits(const std::string& text, int32_t width, bool crlf, const std::string& what) {
  for (const Policy policy : {kFilePolicy, kBoxPolicy}) {
    const Utf8Result expected = Utf8ThroughUnits(text, width, crlf, policy);
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{64}, text.size() + 1}) {
      const Utf8Result direct = Utf8InPieces(text, width, crlf, piece, policy);
      ASSERT_EQ(test::Difference(direct, expected), "") << what << " piece " << piece << " box " << (policy == kBoxPolicy);
    }
  }
}

TEST(Utf8ReshaperTest, RandomTextsAsThroughUnits) {
  std::mt19937 rng(21);
  for (int round = 0; round < 300; ++round) {
    const std::string text = ToUtf8(RandomText(rng, std::uniform_int_distribution<size_t>(0, 200)(rng)));
    const int32_t width = round % 4 == 0 ? 1 + round % 3 : std::uniform_int_distribution<int32_t>(1, 60)(rng);
    ExpectSameAsThroughUnits(text, width, round % 2, "round " + std::to_string(round));
  }
}

// The rules beyond the window's on the bytes, by either policy.
TEST(Utf8ReshaperTest, RandomRulesAsThroughUnits) {
  std::mt19937 rng(25);
  for (int round = 0; round < 300; ++round) {
    const std::string text = ToUtf8(RandomText(rng, std::uniform_int_distribution<size_t>(0, 200)(rng)));
    const int32_t width = std::uniform_int_distribution<int32_t>(1, round % 3 ? 12 : 60)(rng);
    const bool crlf = round % 2;
    const Policy policy = RandomRules(rng, round % 4 ? kFilePolicy : kBoxPolicy);
    const Utf8Result expected = Utf8ThroughUnits(text, width, crlf, policy);
    for (size_t piece : {size_t{1}, size_t{7}, text.size() + 1}) {
      const Utf8Result direct = Utf8InPieces(text, width, crlf, piece, policy);
      ASSERT_EQ(test::Difference(direct, expected), "") << "round " << round << " piece " << piece;
    }
  }
}

// Long stretches with no line break, where many characters are copied at
// once: lines end on every byte of such a stretch, with double-byte units,
// half-width kana and characters without a CP932 form on either side of it.
TEST(Utf8ReshaperTest, LongLinesAsThroughUnits) {
  std::mt19937 rng(24);
  TextKinds plain;
  plain.crLf = plain.loneCr = plain.loneLf = false;
  for (int round = 0; round < 120; ++round) {
    plain.surrogatePairs = round % 4 == 3;
    std::u16string units = RandomText(rng, std::uniform_int_distribution<size_t>(20, 700)(rng), plain);
    if (round % 3 == 2) units.insert(std::uniform_int_distribution<size_t>(0, units.size())(rng), u"\n");
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 120)(rng);
    ExpectSameAsThroughUnits(ToUtf8(units), width, round % 2, "round " + std::to_string(round));
  }
}

// Text at the edges: breaks of every kind at the start and the end, marks
// that open lines, pairs and double-byte units on the last byte.
TEST(Utf8ReshaperTest, EdgesAsThroughUnits) {
  const char* const texts[] = {
      "",          "\n",         "\r",          "\r\n",       "\n\n\n",      "\r\r\n\r",
      "a\r",       "a\r\n\r\n",  "ab\n",        "\n、abc",     "abcd、",       "abcd\n、",
      "abc)\r\n",  "ab。)",      "a😀b😀",      "😀😀😀",       "あいうえお",   "aあaあaあ",
      "ab\rcd\re", "abc\r\nd",   "\xEF\xBB\xBFあ", "ｱｲｳｴｵ、。",  "\xC2\xA5\xC3\xA9\xC2\xA7",
  };
  for (const char* text : texts) {
    for (int32_t width : {1, 2, 3, 4, 5}) {
      for (bool crlf : {false, true}) ExpectSameAsThroughUnits(text, width, crlf, text);
    }
  }
}

TEST(Utf8ReshaperTest, InvalidBytesStopWhereTheDecoderStops) {
  const std::vector<std::string>& bad = test::InvalidUtf8();
  std::mt19937 rng(22);
  for (int round = 0; round < 200; ++round) {
    std::u16string before = RandomText(rng, std::uniform_int_distribution<size_t>(0, 80)(rng));
    // Cut at a unit boundary that splits no pair.
    if (!before.empty() && before.back() >= 0xD800 && before.back() <= 0xDBFF) before.pop_back();
    const std::string text = ToUtf8(before) + bad[round % bad.size()] + ToUtf8(RandomText(rng, 20));
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 30)(rng);
    ASSERT_FALSE(Utf8ThroughUnits(text, width, false).ok) << round;
    ExpectSameAsThroughUnits(text, width, false, "round " + std::to_string(round));
  }
}

TEST(Utf8ReshaperTest, LongRunsOfBreaks) {
  for (bool crlf : {false, true}) {
    ExpectSameAsThroughUnits("x" + std::string(20000, '\n'), 7, crlf, "LFs");
    ExpectSameAsThroughUnits("x" + std::string(5000, '\n') + "y\r\n\r\n", 7, crlf, "LFs then text");
    ExpectSameAsThroughUnits(std::string(3000, '\r') + "\n", 7, crlf, "CRs");
  }
}

// Long texts in blocks split in two, the second half begun after a line
// break on a guess of the state there: the guess fails where a line ends
// right at the break or the limit changes, and the result must not show it.
TEST(Utf8HalvesTest, SplitBlocksAsThroughUnits) {
  std::mt19937 rng(23);
  for (int round = 0; round < 60; ++round) {
    TextKinds kinds;
    kinds.loneCr = round % 3 != 0;
    std::string text = ToUtf8(RandomText(rng, std::uniform_int_distribution<size_t>(500, 4000)(rng), kinds));
    if (round % 5 == 4) {  // an invalid form somewhere, in either half
      text.insert(std::uniform_int_distribution<size_t>(0, text.size())(rng), "\xFF");
    }
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 40)(rng);
    const bool crlf = round % 2;
    const Utf8Result expected = Utf8ThroughUnits(text, width, crlf);
    for (size_t block : {size_t{300}, size_t{1000}, size_t{5000}}) {
      const Utf8Result halves = test::Utf8InHalves(text, width, crlf, block, 64, block == 1000);
      ASSERT_EQ(test::Difference(halves, expected), "") << "round " << round << " block " << block;
    }
  }
}

// The rules beyond the window's in split blocks too; a half that padding
// fills stops, and the rest goes on alone.
TEST(Utf8HalvesTest, SplitBlocksWithRulesAsThroughUnits) {
  std::mt19937 rng(26);
  for (int round = 0; round < 60; ++round) {
    const std::string text = ToUtf8(RandomText(rng, std::uniform_int_distribution<size_t>(500, 4000)(rng)));
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 40)(rng);
    const bool crlf = round % 2;
    const Policy policy = RandomRules(rng, kFilePolicy);
    const Utf8Result expected = Utf8ThroughUnits(text, width, crlf, policy);
    for (size_t block : {size_t{300}, size_t{1000}, size_t{5000}}) {
      const Utf8Result halves =
          test::BytesInHalves(ByteEncoding::kUtf8, text, width, crlf, block, 64, block == 1000, policy);
      ASSERT_EQ(test::Difference(halves, expected), "") << "round " << round << " block " << block;
    }
  }
}

// Short lines padded to a wide line fill a half's room many times over: it
// stops, and the rest of the block goes on alone, in the same order.
TEST(Utf8HalvesTest, PaddingBeyondTheHalvesRoom) {
  // Long lines, then short ones: the halves fill unevenly.
  std::string text;
  for (int period = 0; period < 12; ++period) {
    for (int i = 0; i < 13; ++i) text += std::string(190, 'x') + "\n";
    for (int i = 0; i < 1250; ++i) text += i % 3 ? "a\n" : "\xE3\x81\x82\n";
  }
  for (const int32_t width : {40, 200}) {
    Policy policy = kFilePolicy;
    policy.pad = u'.';
    const Utf8Result expected = Utf8ThroughUnits(text, width, false, policy);
    for (size_t block : {size_t{1000}, size_t{5000}}) {
      const Utf8Result halves =
          test::BytesInHalves(ByteEncoding::kUtf8, text, width, false, block, 64, block == 1000, policy);
      ASSERT_FALSE(halves.contractBroken) << width;
      ASSERT_EQ(halves.bytes, expected.bytes) << "width " << width << " block " << block;
    }
  }
}

}  // namespace
}  // namespace kamiori::testing
