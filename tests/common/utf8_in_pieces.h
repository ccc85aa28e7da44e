// UTF-8 re-broken straight on the bytes as the command-line tool does it:
// each block (or each half of a split block) checked once, then re-broken,
// the bytes left unconsumed carried into the next block; and the same text the long way round, through the
// UTF-8 decoder, the engine and the UTF-8 encoder. Shared by the tests and
// the fuzzer that hold the two to each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/byte_sink.h"
#include "cli/encoder.h"
#include "cli/parallel_halves.h"
#include "decode_in_pieces.h"
#include "engine/reshaper.h"
#include "engine/utf8_check.h"
#include "engine/utf8_reshaper.h"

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

// What one call made of a block: the bytes consumed, with the result
// already written to the sink; where the block is invalid, if it is; and
// whether the call kept its contract.
struct BlockDone {
  size_t consumed;
  const char* problem;  // not null: the input is invalid at the consumed byte
  bool contractKept;
};

// Feeds the text in blocks of up to `piece` new bytes, each with the bytes
// the previous call left unconsumed before it and padding after it, to
// run(bytes, n, last, sink), which checks and re-breaks them.
template <typename RunBlock>
Utf8Result FeedUtf8(const std::string& text, size_t piece, size_t lookAhead, RunBlock run) {
  ByteString sink;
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
    block.resize(n + Utf8Reshaper::kPadding, 0x5A);
    const BlockDone done = run(block.data(), n, last, sink);
    block.resize(n);
    if (!done.contractKept || done.consumed > n ||
        (!last && !done.problem && n - done.consumed > lookAhead + 3)) {
      result.contractBroken = true;
      return result;
    }
    if (done.problem) {
      result.bytes = sink.bytes;
      result.ok = false;
      result.errorAt = offset + done.consumed;
      return result;
    }
    if (last) {
      result.bytes = sink.bytes;
      return result;
    }
    block.erase(block.begin(), block.begin() + static_cast<ptrdiff_t>(done.consumed));
    offset += done.consumed;
  }
}

// Each block checked, then its valid bytes re-broken, as the tool does with
// a block that it does not split.
inline Utf8Result Utf8InPieces(const std::string& text, int32_t width, bool crlf, size_t piece,
                               Policy policy = kFilePolicy) {
  Utf8Reshaper reshaper(width, crlf, policy);
  return FeedUtf8(text, piece, reshaper.LookAhead(),
                  [&reshaper](const uint8_t* bytes, size_t n, bool last, cli::ByteSink& sink) {
                    const Utf8Check check = CheckUtf8(bytes, n, last);
                    // One byte more than the room asked for, to see that it stays untouched.
                    std::vector<uint8_t> out(Utf8Reshaper::MaxOutputBytes(check.valid) + 1, 0xA5);
                    const Utf8Reshaper::Progress p =
                        reshaper.Run(bytes, check.valid, last && !check.problem, out.data());
                    const bool kept = p.written < out.size() && out.back() == 0xA5 && p.consumed <= check.valid;
                    if (kept) sink.Write(out.data(), p.written);
                    return BlockDone{check.problem ? check.valid : p.consumed, check.problem, kept};
                  });
}

// The same with the blocks split in two halves worked on at once, as the
// tool does with large blocks; blocks of `splitBytes` and more are split.
// With `meanwhile` each call is given work to do meanwhile, as the tool
// reads its next block, which must be done exactly once.
inline Utf8Result Utf8InHalves(const std::string& text, int32_t width, bool crlf, size_t block,
                               size_t splitBytes, bool meanwhile = false) {
  const size_t carry = Utf8Reshaper(width, crlf).LookAhead() + 3;
  cli::ParallelHalves halves(width, crlf, kFilePolicy, carry + block, splitBytes);
  return FeedUtf8(text, block, halves.LookAhead(),
                  [&](const uint8_t* bytes, size_t n, bool last, cli::ByteSink& sink) {
                    int calls = 0;
                    const cli::ParallelHalves::Progress p =
                        meanwhile ? halves.Run(bytes, n, last, sink, [&calls] { ++calls; })
                                  : halves.Run(bytes, n, last, sink);
                    return BlockDone{p.consumed, p.problem, calls == (meanwhile ? 1 : 0)};
                  });
}

// The same text the long way round; the result only when the text is valid.
inline Utf8Result Utf8ThroughUnits(const std::string& text, int32_t width, bool crlf,
                                   Policy policy = kFilePolicy) {
  const Decoded decoded = DecodeInPieces(cli::Encoding::kUtf8, text, text.size() + 1);
  Utf8Result result;
  result.ok = decoded.ok;
  result.errorAt = decoded.errorAt;
  if (!decoded.ok) return result;
  const std::u16string units = Reshape(decoded.units, width, policy);
  ByteString sink;
  cli::Encoder encoder({cli::Encoding::kUtf8, crlf, false}, sink);
  encoder.Put(units.data(), units.size());
  encoder.Finish();
  result.bytes = sink.bytes;
  return result;
}

}  // namespace kamiori::test
