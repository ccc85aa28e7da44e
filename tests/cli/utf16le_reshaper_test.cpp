// Re-breaking UTF-16LE straight on the bytes gives, byte for byte, what the
// decoder, the engine and the encoder give together (the lines the same text
// gets in UTF-8, the input's own units), for every way the input arrives and
// both policies; the check stops at the byte where the decoder finds the
// input invalid, and a block is split only after a whole LF unit.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bytes_in_pieces.h"
#include "random_text.h"
#include "run_kamiori.h"
#include "utf.h"

namespace kamiori::testing {
namespace {

using test::BytesInHalves;
using test::BytesInPieces;
using test::ThroughUnits;
using test::Utf16leAsUtf8;
using test::Utf8Result;
using test::WithoutLineBreaks;

void ExpectAsThroughUnits(const std::string& text, int32_t width, bool crlf, const std::string& what) {
  for (const Policy policy : {kFilePolicy, kBoxPolicy}) {
    const Utf8Result expected = ThroughUnits(kamiori::Encoding::kUtf16le, text, width, crlf, policy);
    ASSERT_TRUE(expected.ok) << what;
    // The lines of the same text in UTF-8, and nothing but the text's own
    // characters between them.
    const Utf8Result asUtf8 = test::Utf8ThroughUnits(Utf16leAsUtf8(text), width, crlf, policy);
    ASSERT_EQ(Utf16leAsUtf8(expected.bytes), asUtf8.bytes) << what;
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{64}, text.size() + 1}) {
      const Utf8Result direct = BytesInPieces(ByteEncoding::kUtf16le, text, width, crlf, piece, policy);
      ASSERT_FALSE(direct.contractBroken) << what << " piece " << piece;
      ASSERT_TRUE(direct.ok) << what << " piece " << piece << " at " << direct.errorAt << " of " << text.size();
      ASSERT_EQ(direct.bytes, expected.bytes) << what << " piece " << piece << " box " << (policy == kBoxPolicy);
    }
    if (policy == kFilePolicy) {
      ASSERT_EQ(WithoutLineBreaks(Utf16leAsUtf8(expected.bytes), true, crlf),
                WithoutLineBreaks(Utf16leAsUtf8(text)))
          << what;
    }
  }
}

TEST(Utf16leReshaperTest, RandomTextsAsThroughUnits) {
  std::mt19937 rng(41);
  for (int round = 0; round < 300; ++round) {
    const std::string text = ToBytes(RandomUtf16(rng, std::uniform_int_distribution<size_t>(0, 200)(rng)));
    const int32_t width = round % 4 == 0 ? 1 + round % 3 : std::uniform_int_distribution<int32_t>(1, 60)(rng);
    ExpectAsThroughUnits(text, width, round % 2, "round " + std::to_string(round));
  }
}

// The rules beyond the window's on the bytes, by either policy, whole and
// in split blocks.
TEST(Utf16leReshaperTest, RandomRulesAsThroughUnits) {
  std::mt19937 rng(43);
  for (int round = 0; round < 300; ++round) {
    const std::string text = ToBytes(RandomUtf16(rng, std::uniform_int_distribution<size_t>(0, 200)(rng)));
    const int32_t width = std::uniform_int_distribution<int32_t>(1, round % 3 ? 12 : 60)(rng);
    const bool crlf = round % 2;
    const Policy policy = RandomRules(rng, round % 4 ? kFilePolicy : kBoxPolicy);
    const Utf8Result expected = ThroughUnits(kamiori::Encoding::kUtf16le, text, width, crlf, policy);
    for (size_t piece : {size_t{1}, size_t{6}, text.size() + 1}) {
      const Utf8Result direct = BytesInPieces(ByteEncoding::kUtf16le, text, width, crlf, piece, policy);
      ASSERT_FALSE(direct.contractBroken) << "round " << round << " piece " << piece;
      ASSERT_EQ(direct.ok, expected.ok) << "round " << round;
      if (expected.ok) ASSERT_EQ(direct.bytes, expected.bytes) << "round " << round << " piece " << piece;
    }
    if (!policy.keepsLoneCr || !expected.ok) continue;
    const Utf8Result halves = BytesInHalves(ByteEncoding::kUtf16le, text, width, crlf, 64, 16, false, policy);
    ASSERT_FALSE(halves.contractBroken) << round;
    ASSERT_EQ(halves.bytes, expected.bytes) << "round " << round << " in halves";
  }
}

// Long lines, where a pair meets the line's end at every place.
TEST(Utf16leReshaperTest, LongLinesAsThroughUnits) {
  std::mt19937 rng(42);
  TextKinds plain;
  plain.crLf = plain.loneCr = plain.loneLf = false;
  for (int round = 0; round < 60; ++round) {
    std::u16string units = RandomUtf16(rng, std::uniform_int_distribution<size_t>(20, 500)(rng), plain);
    if (round % 3 == 2) units.insert(0, u"\n");
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 120)(rng);
    ExpectAsThroughUnits(ToBytes(units), width, round % 2, "round " + std::to_string(round));
  }
}

TEST(Utf16leReshaperTest, EdgesAsThroughUnits) {
  const std::u16string texts[] = {
      u"",           u"\n",          u"\r",        u"\r\n",       u"\n\n\n",         u"\r\r\n\r",
      u"a\r",        u"ab\n",        u"\n、abc",   u"abcd、",     u"abcd\n。",       u"abcd\n)x",
      u"abcd\rx",    u"\r\n\r\n",    u"a😀",       u"ab😀c",      u"😀😀😀😀",       u"あ😀\n😀",
      u"\U0001F40A\n", u"a\u0A0A\n\u0A0A", u"\u0A41\u3000\n", u"あいうえ。\n", u"\u0D0A\r\u0A0D\n",
  };
  for (const std::u16string& units : texts) {
    for (int32_t width : {1, 2, 3, 4, 5}) {
      for (bool crlf : {false, true}) ExpectAsThroughUnits(ToBytes(units), width, crlf, ToUtf8(units));
    }
  }
}

TEST(Utf16leReshaperTest, InvalidBytesStopWhereTheDecoderStops) {
  // An odd last byte, a lone low surrogate, a high one before something else
  // (a letter, a CR, a high one), or cut short by the end, alone or with an
  // odd byte.
  const std::string bad[] = {std::string("\x00\xDC", 2),    std::string("\xFF\xDF", 2), std::string("\x3D\xD8" "a\0", 4),
                             std::string("\x3D\xD8\r\0", 4), std::string("\x3D\xD8\x3D\xD8\x00\xDC", 6),
                             std::string("\x3D\xD8", 2),    std::string("\x3D\xD8\x41", 3), std::string("\x0A", 1)};
  std::mt19937 rng(43);
  for (int round = 0; round < 200; ++round) {
    const size_t which = round % std::size(bad);
    const bool atEnd = which >= 5;
    const std::string text = ToBytes(RandomUtf16(rng, std::uniform_int_distribution<size_t>(0, 80)(rng))) +
                             bad[which] + (atEnd ? "" : ToBytes(RandomUtf16(rng, 20)));
    const test::Decoded decoded = test::DecodeInPieces(kamiori::Encoding::kUtf16le, text, text.size() + 1);
    ASSERT_FALSE(decoded.ok) << round;
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 30)(rng);
    for (size_t piece : {size_t{1}, size_t{2}, size_t{5}, text.size() + 1}) {
      const Utf8Result direct = BytesInPieces(ByteEncoding::kUtf16le, text, width, round % 2, piece);
      ASSERT_FALSE(direct.contractBroken) << round;
      ASSERT_FALSE(direct.ok) << round;
      ASSERT_EQ(direct.errorAt, decoded.errorAt) << "round " << round << " piece " << piece;
    }
  }
}

// The split comes just after the first LF unit in the given bytes; 0A bytes
// that are no LF unit (at an odd offset, or before a byte other than 00) are
// passed over. UTF-8 takes any 0A.
TEST(Utf16leHalvesTest, SplitOnlyAfterAnLfUnit) {
  struct Case {
    std::string bytes;
    size_t from;
    size_t expected;
  };
  const Case cases[] = {
      {std::string("a\0\n\0b\0", 6), 0, 4},
      {std::string("a\0\n\0b\0", 6), 2, 4},
      {std::string("a\0\n\0b\0", 6), 3, 0},
      {std::string("\x41\x0A\x00\x30" "\n\0", 6), 0, 6},  // 0A 00 at offset 1 first
      {std::string("\x0A\x30\x0A\x0A\n\0", 6), 0, 6},     // 《 and U+0A0A
      {std::string("\x0A\xDC\x00\x0A\x00\x00", 6), 0, 0},  // 0A 00 only at an odd offset
      {std::string("\x41\x0A", 2), 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    bytes.push_back(0);  // in[to] may be read
    EXPECT_EQ(AfterLineFeed(ByteEncoding::kUtf16le, bytes.data(), c.from, c.bytes.size()), c.expected)
        << "from " << c.from << " in " << ::testing::PrintToString(c.bytes);
  }
  const uint8_t utf8[] = {'a', 0xE3, 0x80, 0x80, '\n', 'b', 0};
  EXPECT_EQ(AfterLineFeed(ByteEncoding::kUtf8, utf8, 0, 6), 5u);
}

// Long texts in blocks split in two halves give the blocks' result alone,
// some of them full of 0A 00 at odd offsets (41 0A 00 30) between rare LFs.
TEST(Utf16leHalvesTest, SplitBlocksAsWhole) {
  std::mt19937 rng(44);
  for (int round = 0; round < 60; ++round) {
    std::u16string units = RandomUtf16(rng, std::uniform_int_distribution<size_t>(300, 2000)(rng));
    if (round % 3 == 1) {
      units.clear();
      while (units.size() < 1500) units += units.size() % 300 < 2 ? u"\n" : u"\u0A41\u3000";
    }
    std::string text = ToBytes(units);
    if (round % 5 == 4) text.insert(2 * std::uniform_int_distribution<size_t>(0, units.size())(rng), "\x00\xDC", 2);
    const int32_t width = std::uniform_int_distribution<int32_t>(1, 40)(rng);
    const bool crlf = round % 2;
    const Utf8Result expected = BytesInPieces(ByteEncoding::kUtf16le, text, width, crlf, text.size() + 1);
    for (size_t block : {size_t{301}, size_t{1000}, size_t{5001}}) {
      const Utf8Result halves = BytesInHalves(ByteEncoding::kUtf16le, text, width, crlf, block, 64, block == 1000);
      ASSERT_EQ(test::Difference(halves, expected), "") << "round " << round << " block " << block;
    }
  }
}

}  // namespace
}  // namespace kamiori::testing
