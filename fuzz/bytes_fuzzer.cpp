// UTF-8, code page 932 and UTF-16LE re-broken straight on the bytes, each
// block checked first, in pieces of any size and in blocks split in two
// halves, by either policy, with or without the rules beyond the window's,
// give the decoder, engine and encoder's lines, keep the input's own bytes,
// and stop at the decoder's first invalid byte.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "tests/common/bytes_in_pieces.h"
#include "tests/common/utf.h"
#include "tests/common/cp932_bytes.h"

using kamiori::ByteEncoding;
using kamiori::test::Utf8Result;

namespace {

void ExpectSame(const Utf8Result& got, const Utf8Result& expected) {
  if (!kamiori::test::Difference(got, expected).empty()) std::abort();
}

void Utf8(kamiori::fuzz::FuzzInput& input, int32_t width, uint8_t choice, size_t piece, size_t block) {
  const bool crlf = choice & 1;
  // The tool's policy, and the window's; the rules beyond them on top.
  kamiori::Policy policy = choice & 8 ? kamiori::kBoxPolicy : kamiori::kFilePolicy;
  if (choice & 32) policy = input.Rules(policy);
  // Mostly valid text from the alphabet that matters; sometimes raw bytes.
  const std::string text = choice & 2 ? input.Bytes() : ToUtf8(choice & 32 ? input.TextForRules() : input.Text());
  ExpectSame(kamiori::test::Utf8InPieces(text, width, crlf, piece, policy),
             kamiori::test::Utf8ThroughUnits(text, width, crlf, policy));
  // Split halves, by a file's policy.
  kamiori::Policy halved = policy;
  halved.keepsFirstBreak = halved.dropsEmptyLastLine = halved.endsLineAfterMark = true;
  halved.keepsMarkAfterBreak = halved.keepsLoneCr = true;
  const Utf8Result expected = kamiori::test::Utf8ThroughUnits(text, width, crlf, halved);
  ExpectSame(kamiori::test::BytesInHalves(ByteEncoding::kUtf8, text, width, crlf, block, 16, choice & 4, halved),
             expected);
}

void Cp932(kamiori::fuzz::FuzzInput& input, int32_t width, uint8_t choice, size_t piece, size_t block) {
  const bool crlf = choice & 1;
  kamiori::Policy policy = choice & 8 ? kamiori::kBoxPolicy : kamiori::kFilePolicy;
  if (choice & 32) policy = input.Rules(policy);
  // Raw bytes reach every code, both codes of every two-code character too.
  const std::string text =
      choice & 2 ? input.Bytes() : kamiori::test::Cp932Bytes(choice & 32 ? input.TextForRules() : input.Text());
  const Utf8Result got = kamiori::test::BytesInPieces(ByteEncoding::kCp932, text, width, crlf, piece, policy);
  const kamiori::test::Decoded decoded =
      kamiori::test::DecodeInPieces(kamiori::Encoding::kCp932, text, text.size() + 1);
  if (got.contractBroken || got.ok != decoded.ok) std::abort();
  if (!decoded.ok) {
    if (got.errorAt != decoded.errorAt) std::abort();
    return;
  }
  // The lines of the same text in UTF-8, and the input's own bytes.
  const Utf8Result asUtf8 =
      kamiori::test::Utf8ThroughUnits(kamiori::test::Cp932AsUtf8(text), width, crlf, policy);
  if (kamiori::test::Cp932AsUtf8(got.bytes) != asUtf8.bytes) std::abort();
  // A file's policy keeps every byte; padding adds some, which can be told
  // apart when the text has none of its character (no trail byte is '#').
  // Prefixes put in and spaces dropped at breaks have tests of their own.
  const bool keepsBytes = policy.keepsLoneCr && (policy.pad == 0 || text.find('#') == std::string::npos) &&
                          !policy.indent && !policy.Words();
  if (keepsBytes && kamiori::test::WithoutLineBreaks(got.bytes, true, crlf, policy.pad) !=
                        kamiori::test::WithoutLineBreaks(text)) {
    std::abort();
  }
  // Split halves, by a file's policy.
  if (!policy.keepsLoneCr) return;
  const Utf8Result whole =
      kamiori::test::BytesInPieces(ByteEncoding::kCp932, text, width, crlf, text.size() + 1, policy);
  ExpectSame(
      kamiori::test::BytesInHalves(ByteEncoding::kCp932, text, width, crlf, block, 16, choice & 4, policy),
      whole);
}

std::string ToUtf16le(const std::u16string& units) {
  std::string bytes;
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

void Utf16le(kamiori::fuzz::FuzzInput& input, int32_t width, uint8_t choice, size_t piece, size_t block) {
  const bool crlf = choice & 1;
  // The alphabet's units hold lone surrogates too; raw bytes, odd counts.
  kamiori::Policy policy = choice & 8 ? kamiori::kBoxPolicy : kamiori::kFilePolicy;
  if (choice & 32) policy = input.Rules(policy);
  const std::string text = choice & 2 ? input.Bytes() : ToUtf16le(choice & 32 ? input.TextForRules() : input.Text());
  // Byte for byte the units' result, or the same first invalid byte.
  const Utf8Result expected =
      kamiori::test::ThroughUnits(kamiori::Encoding::kUtf16le, text, width, crlf, policy);
  ExpectSame(kamiori::test::BytesInPieces(ByteEncoding::kUtf16le, text, width, crlf, piece, policy), expected);
  if (expected.ok) {
    // The lines of the same text in UTF-8.
    const Utf8Result asUtf8 =
        kamiori::test::Utf8ThroughUnits(kamiori::test::Utf16leAsUtf8(text), width, crlf, policy);
    if (kamiori::test::Utf16leAsUtf8(expected.bytes) != asUtf8.bytes) std::abort();
  }
  // Split halves, by a file's policy.
  if (!policy.keepsLoneCr) return;
  const Utf8Result whole =
      kamiori::test::ThroughUnits(kamiori::Encoding::kUtf16le, text, width, crlf, policy);
  ExpectSame(
      kamiori::test::BytesInHalves(ByteEncoding::kUtf16le, text, width, crlf, block, 16, choice & 4, policy),
      whole);
}

}  // namespace

// Every input is read three ways: as UTF-8, code page 932 and UTF-16LE.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const ByteEncoding encoding : kamiori::kByteEncodings) {
    kamiori::fuzz::FuzzInput input(data, size);
    const int32_t width = input.Width();
    const uint8_t choice = input.Byte();
    const size_t piece = 1 + input.Byte() % 23;
    const size_t block = 16 + input.Byte() * 4;
    switch (encoding) {
      case ByteEncoding::kUtf8: Utf8(input, width, choice, piece, block); break;
      case ByteEncoding::kCp932: Cp932(input, width, choice, piece, block); break;
      case ByteEncoding::kUtf16le: Utf16le(input, width, choice, piece, block); break;
    }
  }
  return 0;
}
