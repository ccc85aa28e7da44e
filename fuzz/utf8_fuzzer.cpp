// UTF-8 re-broken straight on the bytes, each block checked first, in pieces
// of any size and in blocks split in two halves, gives the decoder, engine
// and encoder's result, and stops at the decoder's first invalid byte.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "tests/common/utf.h"
#include "tests/common/utf8_in_pieces.h"

using kamiori::test::Utf8Result;

namespace {

void ExpectSame(const Utf8Result& got, const Utf8Result& expected) {
  if (got.contractBroken || got.ok != expected.ok) std::abort();
  if (expected.ok ? got.bytes != expected.bytes : got.errorAt != expected.errorAt) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kamiori::fuzz::FuzzInput input(data, size);
  const int32_t width = input.Width();
  const uint8_t choice = input.Byte();
  const bool crlf = choice & 1;
  const size_t piece = 1 + input.Byte() % 23;
  const size_t block = 16 + input.Byte() * 4;
  // Mostly valid text from the alphabet that matters; sometimes raw bytes.
  const std::string text = choice & 2 ? input.Bytes() : ToUtf8(input.Text());

  // The tool's policy, and the window's.
  const kamiori::Policy policy = choice & 8 ? kamiori::kBoxPolicy : kamiori::kFilePolicy;
  ExpectSame(kamiori::test::Utf8InPieces(text, width, crlf, piece, policy),
             kamiori::test::Utf8ThroughUnits(text, width, crlf, policy));
  const Utf8Result expected = kamiori::test::Utf8ThroughUnits(text, width, crlf);
  ExpectSame(kamiori::test::Utf8InHalves(text, width, crlf, block, 16, choice & 4), expected);
  return 0;
}
