// Re-breaking code page 932 straight on the bytes: the lines are those of the
// decoder, the engine and the encoder (as the same text in UTF-8 gets them),
// the bytes are the input's own (a character with
// two codes keeps the one it has), for every way the input arrives and both
// policies, and the check stops at the byte where the decoder finds the input
// invalid.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bytes_in_pieces.h"
#include "random_text.h"

namespace kamiori::testing {
namespace {

using test::BytesInHalves;
using test::BytesInPieces;
using test::Cp932AsUtf8;
using test::Utf8Result;
using test::WithoutLineBreaks;

void ExpectLinesOfTheUnitsAndOwnBytes(const std::string& text, int32_t width, bool crlf, const std::string& what) {
  for (const Policy policy : {kFilePolicy, kBoxPolicy}) {
    std::string whole;
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{64}, text.size() + 1}) {
      const Utf8Result direct = BytesInPieces(ByteEncoding::kCp932, text, width, crlf, piece, policy);
      ASSERT_FALSE(direct.contractBroken) << what << " piece " << piece;
      ASSERT_TRUE(direct.ok) << what << " piece " << piece;
      if (piece == 1) {
        whole = direct.bytes;
        const Utf8Result expected = test::Utf8ThroughUnits(Cp932AsUtf8(text), width, crlf, policy);
        ASSERT_EQ(Cp932AsUtf8(direct.bytes), expected.bytes) << what << " box " << (policy == kBoxPolicy);
        if (policy == kFilePolicy) {
          ASSERT_EQ(WithoutLineBreaks(direct.bytes, true, crlf), WithoutLineBreaks(text)) << what;
        }
      }
      ASSERT_EQ(direct.bytes, whole) << what << " piece " << piece;
    }
  }
}

TEST(Cp932ReshaperTest, RandomTextsKeepTheirBytesInTheUnitsLines) {
  std::mt19937 rng(31);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomCp932(rng, std::uniform_int_distribution<size_t>(0, 200)(rng));
    const int32_t width = round % 4 == 0 ? 1 + round % 3 : std::uniform_int_distribution<int32_t>(1, 60)(rng);
    ExpectLinesOfTheUnitsAndOwnBytes(text, width, round % 2, "round " + std::to_string(round));
  }
}

TEST(Cp932ReshaperTest, EdgesKeepTheirBytesInTheUnitsLines) {
  const char* const texts[] = {
      "",         "\n",          "\r",           "\r\n",         "\n\n\n",           "\r\r\n\r",
      "a\r",      "ab\n",        "\n\x81\x41" "abc",              "abcd\x81\x41",     "abcd\n\x81\x42",
      "abcd\n)x", "abcd\rx",     "\x87\x90\xED\x40\n",            "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x81\x42",
      "a\x82\xA0" "a\x82\xA0" "a", "\xB1\xB2\xA4\xA1",            "\xFA\x5C\xFA\x5C\xFA\x5C\xFA\x5C",
  };
  for (const char* text : texts) {
    for (int32_t width : {1, 2, 3, 4, 5}) {
      for (bool crlf : {false, true}) ExpectLinesOfTheUnitsAndOwnBytes(text, width, crlf, text);
    }
  }
}

// The rules beyond the window's on the bytes, by either policy.
TEST(Cp932ReshaperTest, RandomRulesKeepTheirBytesInTheUnitsLines) {
  std::mt19937 rng(34);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomCp932(rng, std::uniform_int_distribution<size_t>(0, 200)(rng));
    const int32_t width = std::uniform_int_distribution<int32_t>(1, round % 3 ? 12 : 60)(rng);
    const bool crlf = round % 2;
    const Policy policy = RandomRules(rng, round % 4 ? kFilePolicy : kBoxPolicy);
    const Utf8Result expected = test::Utf8ThroughUnits(Cp932AsUtf8(text), width, crlf, policy);
    for (size_t piece : {size_t{1}, size_t{7}, text.size() + 1}) {
      const Utf8Result direct = BytesInPieces(ByteEncoding::kCp932, text, width, crlf, piece, policy);
      ASSERT_FALSE(direct.contractBroken) << "round " << round << " piece " << piece;
      ASSERT_EQ(Cp932AsUtf8(direct.bytes), expected.bytes) << "round " << round << " piece " << piece;
      // Prefixes put in and spaces dropped at breaks are another test's.
      if (policy.keepsLoneCr && !policy.indent && !policy.Words()) {
        ASSERT_EQ(WithoutLineBreaks(direct.bytes, true, crlf, policy.pad), WithoutLineBreaks(text)) << round;
      }
    }
  }
}

// Two-code characters keep their codes, and count as Windows' form of their
// character does: ED 40 (纊) one byte, as FA 5C; 87 90 (≒) two, as 81 E0.
TEST(Cp932ReshaperTest, TwoCodeCharactersKeepTheirCodesAndWidths) {
  const auto run = [](const std::string& text, int32_t width) {
    return BytesInPieces(ByteEncoding::kCp932, text, width, false, text.size() + 1).bytes;
  };
  EXPECT_EQ(run("\xED\x40\xED\x40\xED\x40\xED\x40", 3), "\xED\x40\xED\x40\xED\x40\n\xED\x40\n");
  EXPECT_EQ(run("\xFA\x5C\xFA\x5C\xFA\x5C\xFA\x5C", 3), "\xFA\x5C\xFA\x5C\xFA\x5C\n\xFA\x5C\n");
  EXPECT_EQ(run("\x87\x90\x87\x90\x87\x90", 4), "\x87\x90\x87\x90\n\x87\x90\n");
  EXPECT_EQ(run("\x81\xE0\x81\xE0\x81\xE0", 4), "\x81\xE0\x81\xE0\n\x81\xE0\n");
}

TEST(Cp932ReshaperTest, InvalidBytesStopWhereTheDecoderStops) {
  // Bytes that Windows refuses, a lead byte without a valid trail byte, or
  // one cut short by the end.
  const char* const bad[] = {"\xA0", "\xFD", "\xFF", "\x81\x7F", "\x81\x0A", "\x85\x40", "\xEB\x40",
                             "\xFC\xFC", "\x82\xFF", "\x81"};
  std::mt19937 rng(32);
  for (int round = 0; round < 200; ++round) {
    const size_t which = round % std::size(bad);
    const std::string text = RandomCp932(rng, std::uniform_int_distribution<size_t>(0, 80)(rng)) + bad[which] +
                             (which + 1 < std::size(bad) ? RandomCp932(rng, 20) : "");
    const test::Decoded decoded = test::DecodeInPieces(kamiori::Encoding::kCp932, text, text.size() + 1);
    ASSERT_FALSE(decoded.ok) << round;
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 30)(rng);
    for (size_t piece : {size_t{1}, size_t{5}, text.size() + 1}) {
      const Utf8Result direct = BytesInPieces(ByteEncoding::kCp932, text, width, false, piece);
      ASSERT_FALSE(direct.contractBroken) << round;
      ASSERT_FALSE(direct.ok) << round;
      ASSERT_EQ(direct.errorAt, decoded.errorAt) << "round " << round << " piece " << piece;
    }
  }
}

// Long texts in blocks split in two halves give the blocks' result alone.
TEST(Cp932HalvesTest, SplitBlocksAsWhole) {
  std::mt19937 rng(33);
  for (int round = 0; round < 60; ++round) {
    std::string text = RandomCp932(rng, std::uniform_int_distribution<size_t>(500, 4000)(rng));
    if (round % 5 == 4) text.insert(std::uniform_int_distribution<size_t>(0, text.size())(rng), "\x81\x7F");
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 40)(rng);
    const bool crlf = round % 2;
    const Utf8Result expected = BytesInPieces(ByteEncoding::kCp932, text, width, crlf, text.size() + 1);
    for (size_t block : {size_t{300}, size_t{1000}, size_t{5000}}) {
      const Utf8Result halves = BytesInHalves(ByteEncoding::kCp932, text, width, crlf, block, 64, block == 1000);
      ASSERT_EQ(test::Difference(halves, expected), "") << "round " << round << " block " << block;
    }
  }
}

// The rules beyond the window's in split blocks too; a half that padding
// fills stops, and the rest goes on alone.
TEST(Cp932HalvesTest, SplitBlocksWithRulesAsWhole) {
  std::mt19937 rng(35);
  for (int round = 0; round < 60; ++round) {
    const std::string text = RandomCp932(rng, std::uniform_int_distribution<size_t>(500, 4000)(rng));
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 40)(rng);
    const bool crlf = round % 2;
    const Policy policy = RandomRules(rng, kFilePolicy);
    const Utf8Result expected = BytesInPieces(ByteEncoding::kCp932, text, width, crlf, text.size() + 1, policy);
    for (size_t block : {size_t{300}, size_t{1000}, size_t{5000}}) {
      const Utf8Result halves =
          BytesInHalves(ByteEncoding::kCp932, text, width, crlf, block, 64, block == 1000, policy);
      ASSERT_FALSE(halves.contractBroken) << round;
      ASSERT_EQ(halves.bytes, expected.bytes) << "round " << round << " block " << block;
    }
  }
}

}  // namespace
}  // namespace kamiori::testing
