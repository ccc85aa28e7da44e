// A text given in pieces of any size, or whole, re-broken on the caller's
// thread as the command line re-breaks a file: its format is read from its
// start (lib/text_format.h), then its bytes go to the rebreaker in blocks,
// each after the bytes that the one before left. The result is the same
// however the text is split; what is held between pieces is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/byte_sink.h"
#include "lib/options.h"
#include "lib/rebreaker.h"

namespace kamiori {

// Input that is not text of its encoding: where, and what is wrong there.
struct InputFault {
  unsigned long long offset;  // of the byte in the whole text
  std::string reason;
};

class PieceRebreaker {
 public:
  // The options must not need units (NeedsUnits): no range, no raw units.
  PieceRebreaker(const Options& options, ByteSink& output);

  // The next n bytes of the text. After a fault the result has had what the
  // text before it makes, and the rebreaker takes nothing more.
  std::optional<InputFault> Write(const uint8_t* in, size_t n);
  // The text has ended.
  std::optional<InputFault> Finish();
  // The whole text at once, straight from `in`; only its last few bytes are
  // copied (the work reads a little past a block).
  std::optional<InputFault> Whole(const uint8_t* in, size_t n);

 private:
  // Reads the format from held_ once it says it, and writes the byte order
  // mark; false while more of the text is needed.
  bool Begin(bool ends, std::optional<InputFault>& fault);
  // Re-breaks in[0, n), the text's bytes from `offset` on, with
  // kBlockPadding bytes readable after it, block by block; gives the bytes
  // consumed (the rest is for the next call).
  size_t Run(const uint8_t* in, size_t n, unsigned long long offset, bool last, std::optional<InputFault>& fault);
  // Re-breaks held_ and keeps what the rebreaker leaves.
  std::optional<InputFault> RunHeld(bool last);
  const Options options_;
  // The most bytes the rebreaker may leave for the next block.
  const size_t carry_;
  // The new bytes of a block. Smaller than the command line's: the output
  // of one then fits in memory that the allocator keeps and hands out again,
  // where a fresh mapping for every call would cost page faults and hold up
  // the other threads of the process. Well beyond the carry, so that each
  // block is worth its call; held bytes wait until there are that many.
  const size_t blockBytes_;
  ByteSink& output_;
  std::unique_ptr<Rebreaker> rebreaker_;  // once the format is known
  std::vector<uint8_t> held_;             // bytes not re-broken yet
  size_t formatSearched_ = 0;             // of held_, before the format is known: no line break there
  unsigned long long heldOffset_ = 0;     // of held_[0] in the text
  bool stopped_ = false;                  // a fault was found
};

}  // namespace kamiori
