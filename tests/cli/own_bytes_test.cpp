// What the command line promises a file's bytes, in every encoding it
// re-breaks straight on them, with every rule or none, at every width: the
// result is the input with line breaks (and padding) put in. Taking the
// written line breaks and the padding out of the result gives the input
// without its own line breaks, byte for byte, whether the text comes whole,
// in small pieces or in split blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bytes_in_pieces.h"
#include "cp932_bytes.h"
#include "random_text.h"
#include "run_kamiori.h"

namespace kamiori::testing {
namespace {

using test::ElementsOf;
using test::Utf8Result;
using test::WithoutLineBreaks;

// A random text of the encoding; in code page 932 with both codes of every
// character that has two.
std::string RandomIn(ByteEncoding encoding, std::mt19937& rng, size_t length) {
  switch (encoding) {
    case ByteEncoding::kUtf8: return ToUtf8(RandomText(rng, length));
    case ByteEncoding::kUtf16le: return ToBytes(RandomUtf16(rng, length));
    case ByteEncoding::kCp932: break;
  }
  const std::vector<std::string>& twoCodes = test::TwoCodeForms();
  std::uniform_int_distribution<size_t> pick(0, twoCodes.size() - 1);
  std::string text;
  while (text.size() < length) {
    text += RandomCp932(rng, 8);
    text += twoCodes[pick(rng)];
  }
  return text;
}

void ExpectOwnBytes(ByteEncoding encoding, const std::string& text, const Utf8Result& result, bool crlf,
                    const Policy& policy, const std::string& what) {
  ASSERT_FALSE(result.contractBroken) << what;
  ASSERT_TRUE(result.ok) << what;
  ASSERT_EQ(WithoutLineBreaks(ElementsOf(encoding, result.bytes), true, crlf, policy.pad),
            WithoutLineBreaks(ElementsOf(encoding, text)))
      << what;
}

TEST(OwnBytesTest, ResultIsTheInputWithLineBreaksAndPaddingPutIn) {
  std::mt19937 rng(61);
  for (int round = 0; round < 900; ++round) {
    const ByteEncoding encoding = kByteEncodings[round % 3];
    const std::string text = RandomIn(encoding, rng, std::uniform_int_distribution<size_t>(0, 300)(rng));
    // The padding must be told apart from the text's own characters.
    ASSERT_EQ(ElementsOf(encoding, text).find(u'#'), std::u16string::npos);
    const int32_t width = std::uniform_int_distribution<int32_t>(1, round % 4 ? 16 : 80)(rng);
    const bool crlf = rng() % 2;
    Policy policy = round % 5 ? RandomRules(rng, kFilePolicy) : kFilePolicy;
    // Dropping the spaces at breaks is re-flowing (--reflow), which may
    // change a text's spaces; indent's prefixes have a test of their own.
    policy.dropsBreakSpaces = policy.indent = false;
    const std::string what = "round " + std::to_string(round) + " width " + std::to_string(width);
    for (size_t piece : {size_t{1}, size_t{13}, text.size() + 1}) {
      ExpectOwnBytes(encoding, text, test::BytesInPieces(encoding, text, width, crlf, piece, policy), crlf,
                     policy, what + " piece " + std::to_string(piece));
    }
    ExpectOwnBytes(encoding, text, test::BytesInHalves(encoding, text, width, crlf, 96, 16, round % 2, policy),
                   crlf, policy, what + " in halves");
  }
}

}  // namespace
}  // namespace kamiori::testing
