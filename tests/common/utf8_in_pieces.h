// UTF-8 re-broken straight on the bytes as the command-line tool does it,
// fed in pieces of `piece` bytes with the unconsumed bytes carried over, and
// the same text through the UTF-8 decoder, the engine and the UTF-8 encoder.
// Shared by the tests and the fuzzer that hold the two to each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/encoder.h"
#include "cli/trailing_breaks.h"
#include "cli/utf8_halves.h"
#include "cli/utf8_reshaper.h"
#include "decode_in_pieces.h"
#include "engine/reshaper.h"

namespace kamiori::test {

struct Utf8Result {
  std::string bytes;  // the result; partial when not ok
  bool ok = true;
  unsigned long long errorAt = 0;  // byte offset of the first invalid byte
  // A call wrote beyond MaxOutputBytes, consumed more than it was given, or
  // left more than LookAhead bytes unconsumed.
  bool contractBroken = false;
};

struct ByteString : cli::ByteSink {
  std::string bytes;
  void Write(const uint8_t* p, size_t n) override { bytes.append(reinterpret_cast<const char*>(p), n); }
};

inline Utf8Result Utf8InPieces(const std::string& text, int32_t width, bool crlf, size_t piece) {
  cli::Utf8Reshaper reshaper(width, crlf);
  ByteString sink;
  cli::TrailingBreaks breaks(crlf, sink);
  Utf8Result result;
  std::vector<uint8_t> block;
  unsigned long long offset = 0;
  size_t at = 0;
  for (;;) {
    const size_t k = std::min(piece, text.size() - at);
    block.insert(block.end(), text.begin() + at, text.begin() + at + k);
    at += k;
    const bool last = at == text.size();
    const size_t n = block.size();
    block.resize(n + cli::Utf8Reshaper::kPadding, 0);
    // One byte more than the room asked for, to see that it stays untouched.
    std::vector<uint8_t> out(cli::Utf8Reshaper::MaxOutputBytes(n) + 1, 0xA5);
    const cli::Utf8Reshaper::Progress p = reshaper.Run(block.data(), n, last, out.data());
    block.resize(n);
    if (p.consumed > n || p.written > out.size() - 1 || out.back() != 0xA5 ||
        (!last && !p.invalid && n - p.consumed > reshaper.LookAhead())) {
      result.contractBroken = true;
      return result;
    }
    breaks.Write(out.data(), p.written);
    if (p.invalid) {
      result.bytes = sink.bytes;
      result.ok = false;
      result.errorAt = offset + p.consumed;
      return result;
    }
    if (last) {
      breaks.Finish();
      result.bytes = sink.bytes;
      return result;
    }
    block.erase(block.begin(), block.begin() + static_cast<ptrdiff_t>(p.consumed));
    offset += p.consumed;
  }
}

// The same with the blocks split in two halves worked on at once, as the
// tool does with large blocks; blocks of `splitBytes` and more are split.
// With `meanwhile` each call is given work to do meanwhile, as the tool
// reads its next block, which must be done exactly once.
inline Utf8Result Utf8InHalves(const std::string& text, int32_t width, bool crlf, size_t block,
                               size_t splitBytes, bool meanwhile = false) {
  const size_t carry = cli::Utf8Reshaper(width, crlf).LookAhead();
  cli::Utf8Halves halves(width, crlf, carry + block, splitBytes);
  ByteString sink;
  cli::TrailingBreaks breaks(crlf, sink);
  Utf8Result result;
  std::vector<uint8_t> bytes;
  unsigned long long offset = 0;
  size_t at = 0;
  for (;;) {
    const size_t k = std::min(block, text.size() - at);
    bytes.insert(bytes.end(), text.begin() + at, text.begin() + at + k);
    at += k;
    const bool last = at == text.size();
    const size_t n = bytes.size();
    bytes.resize(n + cli::Utf8Reshaper::kPadding, 0);
    int calls = 0;
    const cli::Utf8Halves::Progress p =
        meanwhile ? halves.Run(bytes.data(), n, last, breaks, [&calls] { ++calls; })
                  : halves.Run(bytes.data(), n, last, breaks);
    bytes.resize(n);
    if (p.consumed > n || (!last && !p.invalid && n - p.consumed > halves.LookAhead()) ||
        calls != (meanwhile ? 1 : 0)) {
      result.contractBroken = true;
      return result;
    }
    if (p.invalid) {
      result.bytes = sink.bytes;
      result.ok = false;
      result.errorAt = offset + p.consumed;
      return result;
    }
    if (last) {
      breaks.Finish();
      result.bytes = sink.bytes;
      return result;
    }
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(p.consumed));
    offset += p.consumed;
  }
}

// The same text the long way round; the result only when the text is valid.
inline Utf8Result Utf8ThroughUnits(const std::string& text, int32_t width, bool crlf) {
  const Decoded decoded = DecodeInPieces(cli::Encoding::kUtf8, text, text.size() + 1);
  Utf8Result result;
  result.ok = decoded.ok;
  result.errorAt = decoded.errorAt;
  if (!decoded.ok) return result;
  const std::u16string units = Reshape(decoded.units, width);
  ByteString sink;
  cli::Encoder encoder({cli::Encoding::kUtf8, crlf, false}, sink);
  encoder.Put(units.data(), units.size());
  encoder.Finish();
  result.bytes = sink.bytes;
  return result;
}

}  // namespace kamiori::test
