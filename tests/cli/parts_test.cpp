// The tool's parts in-process: the streaming reshaper against the engine's
// whole-text functions for every chunking, the decoders across read
// boundaries, and the encoders' handling of pairs, breaks and CP932 forms.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lib/byte_sink.h"
#include "cli/decoder.h"
#include "cli/encoder.h"
#include "kamiori/reshaper.h"
#include "kamiori/stream_reshaper.h"
#include "random_text.h"
#include "case_text.h"
#include "decode_in_pieces.h"
#include "run_kamiori.h"
#include "utf.h"

namespace kamiori::testing {
namespace {

using cli::Decoder;
using kamiori::Encoding;

// Units are only ever appended, so the collected text is the same whether the reshaper gives it
// out in one call or in many, and two chunkings can be compared directly.
struct StringSink : UnitSink {
  std::u16string units;
  void Put(const char16_t* p, size_t n) override { units.append(p, n); }
};

struct BytesSink : kamiori::ByteSink {
  std::string bytes;
  void Write(const uint8_t* p, size_t n) override { bytes.append(reinterpret_cast<const char*>(p), n); }
};

// Feeds the text in pieces of the given sizes, repeated.
std::u16string Stream(const std::u16string& text, int width, const std::vector<size_t>& pieces,
                      const long long* range = nullptr) {
  StringSink sink;
  // An optional lets one variable be built by either constructor, chosen at run time. The sink is
  // declared first, so it is destroyed last.
  std::optional<StreamReshaper> reshaper;
  if (range) {
    reshaper.emplace(width, range[0], range[1], sink);
  } else {
    reshaper.emplace(width, sink);
  }
  // The sizes are used in turn and the last piece is cut to what is left: sizes 3, 1, 4, 1, 5
  // split six units into 3, 1 and 2. The list must not be empty, and its sizes must not all be
  // zero, or the loop would not end. An empty text gets no Write, just Finish.
  size_t at = 0;
  for (size_t k = 0; at < text.size(); ++k) {
    const size_t n = std::min(pieces[k % pieces.size()], text.size() - at);
    reshaper->Write(text.data() + at, n);
    at += n;
  }
  // The units are read only after Finish, so whatever the reshaper gives out at the end of the
  // input is compared too.
  reshaper->Finish();
  return sink.units;
}

// The parameter is the list of piece sizes for Stream. It needs at least one entry, as the seeds
// read the first.
class StreamReshaperTest : public ::testing::TestWithParam<std::vector<size_t>> {};

TEST_P(StreamReshaperTest, EqualsWholeText) {
  // The seed comes from the chunking, 1 * 131 + 1 = 132 for {1} and 3 * 131 + 5 = 398 for {3, 1,
  // 4, 1, 5}, so each list gets its own texts and a failure can be repeated.
  std::mt19937 rng(static_cast<unsigned>(GetParam()[0] * 131 + GetParam().size()));
  for (int round = 0; round < 300; ++round) {
    const std::u16string text = RandomText(rng, std::uniform_int_distribution<size_t>(0, 200)(rng));
    // Three rounds in four use widths of 1 to 9, which break often; every fourth goes up to 70.
    const int width = std::uniform_int_distribution<int>(1, round % 4 ? 9 : 70)(rng);
    ASSERT_EQ(Stream(text, width, GetParam()), Reshape(text, width)) << "width " << width;
  }
}

TEST_P(StreamReshaperTest, RangeEqualsWholeText) {
  std::mt19937 rng(static_cast<unsigned>(GetParam()[0] * 17 + 3));
  for (int round = 0; round < 300; ++round) {
    const std::u16string text = RandomText(rng, std::uniform_int_distribution<size_t>(0, 200)(rng));
    const int width = std::uniform_int_distribution<int>(1, 12)(rng);
    // Positions reach three units beyond either end of the text and are drawn independently, so a
    // range may be empty, reversed or partly outside. Both functions must treat these alike.
    std::uniform_int_distribution<long long> position(-3, static_cast<long long>(text.size()) + 3);
    const long long range[2] = {position(rng), position(rng)};
    ASSERT_EQ(Stream(text, width, GetParam(), range), ReshapeRange(text, width, range[0], range[1]))
        << "width " << width << " range " << range[0] << ":" << range[1];
  }
}

// Size 1 parts every CR from its LF and every surrogate pair; 100000 is longer than any random
// text here, so that one arrives in a single Write.
INSTANTIATE_TEST_SUITE_P(Pieces, StreamReshaperTest,
                         ::testing::Values(std::vector<size_t>{1}, std::vector<size_t>{2},
                                           std::vector<size_t>{3, 1, 4, 1, 5}, std::vector<size_t>{7},
                                           std::vector<size_t>{64}, std::vector<size_t>{100000}));

// The engine's own case files, streamed in small pieces.
TEST(StreamReshaperTest, EngineCasesInPieces) {
  using kamiori::test::ParseUnits;
  for (const std::vector<size_t>& pieces : {std::vector<size_t>{1}, std::vector<size_t>{2, 3}}) {
    const auto reshapeRows = kamiori::test::ReadCaseFile(KAMIORI_ENGINE_CASE_DIR "/reshape_cases.txt");
    const auto selectionRows = kamiori::test::ReadCaseFile(KAMIORI_ENGINE_CASE_DIR "/selection_cases.txt");
    // An empty table would let the loops below pass without checking anything.
    ASSERT_FALSE(reshapeRows.empty());
    ASSERT_FALSE(selectionRows.empty());
    for (const auto& row : reshapeRows) {
      ASSERT_EQ(row.fields.size(), 3u) << "line " << row.line;
      EXPECT_EQ(Stream(ParseUnits(row.fields[0]), std::stoi(row.fields[1]), pieces), ParseUnits(row.fields[2]))
          << "reshape_cases.txt line " << row.line;
    }
    for (const auto& row : selectionRows) {
      ASSERT_EQ(row.fields.size(), 4u) << "line " << row.line;
      long long range[2];
      std::istringstream(row.fields[2]) >> range[0] >> range[1];
      EXPECT_EQ(Stream(ParseUnits(row.fields[0]), std::stoi(row.fields[1]), pieces, range),
                ParseUnits(row.fields[3]))
          << "selection_cases.txt line " << row.line;
    }
  }
}

// --- Decoders. ---

using test::Decoded;

// Checks the decoder's contract on every call, whichever test makes it. It has to be EXPECT, as
// ASSERT cannot be used in a function that returns a value.
Decoded Decode(Encoding encoding, const std::string& bytes, size_t piece) {
  Decoded d = test::DecodeInPieces(encoding, bytes, piece);
  EXPECT_FALSE(d.contractBroken) << "piece " << piece;
  return d;
}

TEST(DecoderTest, PiecesGiveTheWholeResult) {
  std::mt19937 rng(3);
  for (int round = 0; round < 100; ++round) {
    const std::u16string text = RandomText(rng, 120);
    const std::string utf8 = ToUtf8(text) + (round % 2 ? "\xE3\x81" : "");  // some cut short
    const std::string utf16 = ToBytes(text) + (round % 3 ? "" : "x");       // some odd
    for (size_t piece : {1, 2, 3, 5, 64}) {
      for (const auto& [encoding, bytes] :
           {std::pair{Encoding::kUtf8, utf8}, std::pair{Encoding::kUtf16le, utf16}, std::pair{Encoding::kRaw, utf16}}) {
        // A piece one longer than the input takes it all at once, which gives the reference. Where
        // that fails, the pieces must fail at the same place, but the units given out before the
        // error are not compared.
        const Decoded whole = Decode(encoding, bytes, bytes.size() + 1);
        const Decoded pieces = Decode(encoding, bytes, piece);
        ASSERT_EQ(pieces.ok, whole.ok);
        ASSERT_EQ(pieces.errorAt, whole.errorAt);
        if (whole.ok) ASSERT_EQ(pieces.units, whole.units);
      }
    }
  }
}

// A lone LF gains a CR, while CR LF and a lone CR stay. In pieces of one byte the CR and LF of a
// pair arrive apart, and the LF must still not gain a second CR.
TEST(DecoderTest, TextLineBreaksBecomeCrLf) {
  for (Encoding encoding : {Encoding::kUtf8, Encoding::kCp932}) {
    for (size_t piece : {1, 100}) {
      const Decoded d = Decode(encoding, "a\nb\r\nc\rd\n\n\r", piece);
      ASSERT_TRUE(d.ok);
      EXPECT_EQ(d.units, u"a\r\nb\r\nc\rd\r\n\r\n\r");
    }
  }
  EXPECT_EQ(Decode(Encoding::kUtf16le, ToBytes(u"\n\r\n"), 1).units, u"\r\n\r\n");
  EXPECT_EQ(Decode(Encoding::kRaw, ToBytes(u"\n\r\n"), 1).units, u"\n\r\n");  // raw: as it is
}

// Covers one to four bytes and the edges between lengths: U+0080 and U+07FF are the first and last
// of two bytes, U+0800 and U+FFFF of three. Pieces of one byte cut every longer form.
TEST(DecoderTest, Utf8FormsOfEveryLength) {
  const Decoded d = Decode(Encoding::kUtf8, ToUtf8(u"a\u00E9\u3042\U0001F600\uFFFF\u0080\u07FF\u0800"), 1);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.units, u"a\u00E9\u3042\U0001F600\uFFFF\u0080\u07FF\u0800");
}

// The bytes split as 82A0, B1, 5C, 8740, F040 and 80: the final 80 is a character of its own, not
// a lead byte waiting for more.
TEST(DecoderTest, Cp932FormsDecodeAsWindowsDoes) {
  const Decoded d = Decode(Encoding::kCp932, "\x82\xA0\xB1\x5C\x87\x40\xF0\x40\x80", 1);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.units, u"\u3042\uFF71\\\u2460\uE000\u0080");
}

// --- Encoders. ---

std::string Encode(const cli::EncoderOptions& options, const std::u16string& units, size_t piece) {
  BytesSink sink;
  cli::Encoder encoder(options, sink);
  // An error thrown by Put or Finish passes through to the caller, which UnencodableTest relies
  // on.
  for (size_t at = 0; at < units.size(); at += piece) {
    encoder.Put(units.data() + at, std::min(piece, units.size() - at));
  }
  encoder.Finish();
  return sink.bytes;
}

TEST(EncoderTest, PiecesGiveTheWholeResult) {
  std::mt19937 rng(4);
  for (int round = 0; round < 100; ++round) {
    const std::u16string units = RandomText(rng, 150);
    // Code page 932 needs its last flag set here: RandomText draws characters without an exact
    // code, and those throw when it is off.
    for (const cli::EncoderOptions options :
         {cli::EncoderOptions{Encoding::kUtf8, false, false}, cli::EncoderOptions{Encoding::kUtf8, true, false},
          cli::EncoderOptions{Encoding::kCp932, false, true}, cli::EncoderOptions{Encoding::kUtf16le, false, false},
          cli::EncoderOptions{Encoding::kRaw, false, false}}) {
      const std::string whole = Encode(options, units, units.size() + 1);
      for (size_t piece : {1, 2, 7}) ASSERT_EQ(Encode(options, units, piece), whole);
    }
  }
}

TEST(EncoderTest, Utf8MatchesAReferenceEncoding) {
  std::mt19937 rng(6);
  for (int round = 0; round < 50; ++round) {
    const std::u16string units = RandomText(rng, 150);
    // With CR LF line ends every unit stays as it is.
    EXPECT_EQ(Encode({Encoding::kUtf8, true, false}, units, 1), ToUtf8(units));
  }
}

TEST(EncoderTest, RawKeepsEverything) {
  // The literal is split after D800 because the "a" would otherwise be read as another hex digit.
  const std::u16string units = u"\r\n\r\n\xD800" u"a\r";
  EXPECT_EQ(Encode({Encoding::kRaw}, units, 1), ToBytes(units));
}

TEST(EncoderTest, Cp932BestFitAndExactness) {
  // The yen sign becomes 5C, and the dash and the Hangul syllable one question mark each. The
  // surrogate pair gives two, one for each unit, which makes four in all.
  EXPECT_EQ(Encode({Encoding::kCp932, false, true}, u"\u00A5\u2014\uAC00\U0001F600", 1), "\x5C???\x3F");
  EXPECT_EQ(Encode({Encoding::kCp932}, u"\u3042\uFF71\u2460", 1), "\x82\xA0\xB1\x87\x40");
}

// Lines count from 1. The character is a whole code point for a surrogate pair, and the unit
// itself for an unpaired surrogate.
struct UnencodableCase {
  std::u16string units;
  unsigned long long line;
  char32_t character;
};

class UnencodableTest : public ::testing::TestWithParam<UnencodableCase> {};

TEST_P(UnencodableTest, NamesLineAndCharacter) {
  for (size_t piece : {1, 100}) {
    try {
      // Encode also calls Finish, so a high surrogate that ends the text is reported even though
      // no unit follows to show that it is alone.
      Encode({Encoding::kCp932}, GetParam().units, piece);
      FAIL() << "no error";
    } catch (const cli::UnencodableError& e) {
      EXPECT_EQ(e.line, GetParam().line);
      EXPECT_EQ(e.character, GetParam().character);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, UnencodableTest,
                         ::testing::Values(UnencodableCase{u"\u00A5", 1, 0xA5},
                                           UnencodableCase{u"ab\r\ncd\r\n\r\nx\uAC00", 4, 0xAC00},
                                           UnencodableCase{u"a\r\n\U0001F600", 2, 0x1F600},
                                           UnencodableCase{u"a\xD83D", 1, 0xD83D},
                                           UnencodableCase{u"a\xDE00" u"b", 1, 0xDE00}));

}  // namespace
}  // namespace kamiori::testing
