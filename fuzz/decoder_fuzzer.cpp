// The decoders: any input bytes, read in pieces of any size, give the same
// units and the same error offset as the whole input at once; what they
// accept is valid text, and UTF-8 and UTF-16 encode back to the same bytes.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/decoder.h"
#include "cli/encoder.h"
#include "fuzz_input.h"
#include "tests/common/decode_in_pieces.h"

namespace {

using kamiori::Encoding;

using kamiori::test::Decoded;

Decoded Decode(Encoding encoding, const std::string& bytes, size_t piece) {
  Decoded d = kamiori::test::DecodeInPieces(encoding, bytes, piece);
  if (d.contractBroken) std::abort();
  return d;
}

struct BytesSink : kamiori::ByteSink {
  std::string bytes;
  void Write(const uint8_t* p, size_t n) override { bytes.append(reinterpret_cast<const char*>(p), n); }
};

bool HasLoneSurrogate(const std::u16string& units) {
  for (size_t i = 0; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    if (low) return true;
    if (high) {
      if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return true;
      ++i;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kamiori::fuzz::FuzzInput input(data, size);
  const uint8_t choice = input.Byte();
  const Encoding encoding = static_cast<Encoding>(choice % 4);
  const size_t piece = 1 + input.Byte() % 17;
  const std::string bytes = input.Bytes();

  const Decoded whole = Decode(encoding, bytes, bytes.size() + 1);
  const Decoded pieces = Decode(encoding, bytes, piece);
  if (whole.ok != pieces.ok || whole.errorAt != pieces.errorAt) std::abort();
  if (!whole.ok) {
    if (whole.errorAt >= bytes.size()) std::abort();
    return 0;
  }
  if (whole.units != pieces.units) std::abort();
  if (encoding != Encoding::kRaw && encoding != Encoding::kCp932 && HasLoneSurrogate(whole.units)) std::abort();

  // Without line breaks (which the text encodings translate) and in an
  // encoding with one form per character, encoding gives the bytes back.
  const bool plain = bytes.find_first_of("\r\n") == std::string::npos;
  if (plain && (encoding == Encoding::kUtf8 || encoding == Encoding::kUtf16le || encoding == Encoding::kRaw)) {
    BytesSink sink;
    kamiori::cli::Encoder encoder({encoding, false, false}, sink);
    encoder.Put(whole.units.data(), whole.units.size());
    encoder.Finish();
    if (sink.bytes != bytes) std::abort();
  }
  return 0;
}
