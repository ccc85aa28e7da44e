// Decoding as the command-line tool reads: pieces of `piece` bytes, the
// bytes a decoder leaves unconsumed carried into the next call. Shared by the
// decoder tests and the decoder fuzzer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/decoder.h"

namespace kamiori::test {

struct Decoded {
  std::u16string units;
  bool ok = true;
  unsigned long long errorAt = 0;  // byte offset of the error in the whole input
  // A call wrote more than Decoder::MaxUnits, consumed more than it was
  // given, or left more than the three bytes a decoder may carry.
  bool contractBroken = false;
};

inline Decoded DecodeInPieces(kamiori::Encoding encoding, const std::string& bytes, size_t piece) {
  const auto decoder = cli::MakeDecoder(encoding);
  std::string block;
  Decoded result;
  unsigned long long offset = 0;
  size_t at = 0;
  for (;;) {
    const size_t n = std::min(piece, bytes.size() - at);
    block += bytes.substr(at, n);
    at += n;
    const bool last = n == 0;
    std::vector<char16_t> out(cli::Decoder::MaxUnits(block.size()));
    const cli::DecodeResult r =
        decoder->Decode(reinterpret_cast<const uint8_t*>(block.data()), block.size(), last, out.data());
    if (r.written > out.size() || r.consumed > block.size()) {
      result.contractBroken = true;
      return result;
    }
    result.units.append(out.data(), r.written);
    if (!r.ok) {
      result.ok = false;
      result.errorAt = offset + r.errorAt;
      return result;
    }
    if (last) return result;
    if (block.size() - r.consumed > 3) result.contractBroken = true;
    block.erase(0, r.consumed);
    offset += r.consumed;
  }
}

}  // namespace kamiori::test
