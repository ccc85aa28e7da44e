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

// What one call made of a block: as the reshapers' progress, with the
// result already written to the sink, and whether the call kept its
// contract.
struct BlockDone {
  size_t consumed;
  bool invalid;
  bool contractKept;
};

// Feeds the text in blocks of up to `piece` new bytes, each with the bytes
// the previous call left unconsumed before it and zero padding after it, to
// run(bytes, n, last, sink); the result goes through TrailingBreaks.
template <typename RunBlock>
Utf8Result FeedUtf8(const std::string& text, bool crlf, size_t piece, size_t lookAhead, RunBlock run) {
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
    const BlockDone done = run(block.data(), n, last, breaks);
    block.resize(n);
    if (!done.contractKept || done.consumed > n || (!last && !done.invalid && n - done.consumed > lookAhead)) {
      result.contractBroken = true;
      return result;
    }
    if (done.invalid) {
      result.bytes = sink.bytes;
      result.ok = false;
      result.errorAt = offset + done.consumed;
      return result;
    }
    if (last) {
      breaks.Finish();
      result.bytes = sink.bytes;
      return result;
    }
    block.erase(block.begin(), block.begin() + static_cast<ptrdiff_t>(done.consumed));
    offset += done.consumed;
  }
}

inline Utf8Result Utf8InPieces(const std::string& text, int32_t width, bool crlf, size_t piece) {
  cli::Utf8Reshaper reshaper(width, crlf);
  return FeedUtf8(text, crlf, piece, reshaper.LookAhead(),
                  [&reshaper](const uint8_t* bytes, size_t n, bool last, cli::ByteSink& sink) {
                    // One byte more than the room asked for, to see that it stays untouched.
                    std::vector<uint8_t> out(cli::Utf8Reshaper::MaxOutputBytes(n) + 1, 0xA5);
                    const cli::Utf8Reshaper::Progress p = reshaper.Run(bytes, n, last, out.data());
                    const bool kept = p.written < out.size() && out.back() == 0xA5;
                    if (kept) sink.Write(out.data(), p.written);
                    return BlockDone{p.consumed, p.invalid, kept};
                  });
}

// The same with the blocks split in two halves worked on at once, as the
// tool does with large blocks; blocks of `splitBytes` and more are split.
// With `meanwhile` each call is given work to do meanwhile, as the tool
// reads its next block, which must be done exactly once.
inline Utf8Result Utf8InHalves(const std::string& text, int32_t width, bool crlf, size_t block,
                               size_t splitBytes, bool meanwhile = false) {
  const size_t carry = cli::Utf8Reshaper(width, crlf).LookAhead();
  cli::Utf8Halves halves(width, crlf, carry + block, splitBytes);
  return FeedUtf8(text, crlf, block, halves.LookAhead(),
                  [&](const uint8_t* bytes, size_t n, bool last, cli::ByteSink& sink) {
                    int calls = 0;
                    const cli::Utf8Halves::Progress p =
                        meanwhile ? halves.Run(bytes, n, last, sink, [&calls] { ++calls; })
                                  : halves.Run(bytes, n, last, sink);
                    return BlockDone{p.consumed, p.invalid, calls == (meanwhile ? 1 : 0)};
                  });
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
