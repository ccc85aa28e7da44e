/*
 * Buffers text until its format can be told, then feeds it to a rebreaker made for that format.
 * Write and Finish go through held_, while Whole reads the caller's memory directly and uses held_
 * only for the start and the tail. Begin must succeed before Run, which uses the rebreaker it
 * makes. heldOffset_ moves with whatever leaves the front of held_, so that faults are placed in
 * the whole text.
 */
#include "lib/piece_rebreaker.h"

#include <algorithm>

#include "lib/blocks.h"
#include "lib/text_format.h"

namespace kamiori {

PieceRebreaker::PieceRebreaker(const Options& options, ByteSink& output)
    : options_(options),
      carry_(MaxCarry(options.width)),
      blockBytes_(std::min(kBlockBytes, carry_ + (size_t{64} << 10))),
      output_(output) {}

bool PieceRebreaker::Begin(bool ends, std::optional<InputFault>& fault) {
  if (rebreaker_) return true;
  // False with no fault set means that more text is needed; callers tell the two cases apart by
  // looking at the fault.
  if (!ends && !SaysTextFormat(options_, held_.data(), held_.size(), formatSearched_)) return false;
  std::string problem;
  const TextFormat format =
      ReadTextFormat(options_, held_.data(), std::min(held_.size(), kBlockBytes), problem);
  if (!problem.empty()) {
    fault = InputFault{0, problem};
    return false;
  }
  output_.Write(held_.data(), format.markBytes);  // the byte order mark stays first
  held_.erase(held_.begin(), held_.begin() + static_cast<ptrdiff_t>(format.markBytes));
  // Offsets count the mark: after a 3-byte mark, the first byte left in held_ is byte 3 of the
  // text.
  heldOffset_ = format.markBytes;
  rebreaker_ = MakeByteRebreaker(options_, format, output_, Threads::kOne);
  return true;
}

size_t PieceRebreaker::Run(const uint8_t* in, size_t n, unsigned long long offset, bool last,
                           std::optional<InputFault>& fault) {
  size_t done = 0;
  for (;;) {
    const size_t block = std::min(n - done, blockBytes_);
    const bool ends = last && done + block == n;
    // Runs even when n is 0, so that the rebreaker still learns that the text has ended.
    const Rebreaker::Progress progress = rebreaker_->Take(in + done, block, ends, nullptr);
    if (progress.problem) {
      fault = InputFault{offset + done + progress.consumed, progress.problem};
      return done + progress.consumed;
    }
    // Each block but the last is larger than what the rebreaker leaves.
    const bool all = done + block == n;
    // Moves on by what was consumed, not by the block: if 90 of 100 bytes are used, the next block
    // starts at the tenth byte from the end of this one.
    done += progress.consumed;
    if (all) return done;
  }
}

std::optional<InputFault> PieceRebreaker::RunHeld(bool last) {
  std::optional<InputFault> fault;
  const size_t n = held_.size();
  // The padding must exist before data() is taken, since growing may move the bytes; it is cut off
  // again before the consumed bytes are erased.
  held_.resize(n + kBlockPadding, 0);
  const size_t consumed = Run(held_.data(), n, heldOffset_, last, fault);
  held_.resize(n);
  held_.erase(held_.begin(), held_.begin() + static_cast<ptrdiff_t>(consumed));
  heldOffset_ += consumed;
  return fault;
}

std::optional<InputFault> PieceRebreaker::Write(const uint8_t* in, size_t n) {
  std::optional<InputFault> fault;
  // A block at a time, so that what is held stays bounded.
  for (size_t done = 0; done < n;) {
    const size_t part = std::min(n - done, kBlockBytes);
    held_.insert(held_.end(), in + done, in + done + part);
    done += part;
    if (!Begin(false, fault)) {
      if (fault) return fault;
      continue;
    }
    // At most carry_ of these bytes are left over from before, so at least blockBytes_ are new.
    if (held_.size() >= carry_ + blockBytes_) {
      if ((fault = RunHeld(false))) return fault;
    }
  }
  return fault;
}

std::optional<InputFault> PieceRebreaker::Finish() {
  std::optional<InputFault> fault;
  if (!Begin(true, fault)) return fault;
  return RunHeld(true);
}

std::optional<InputFault> PieceRebreaker::Whole(const uint8_t* in, size_t n) {
  std::optional<InputFault> fault;
  // The start says the format; only it is held.
  held_.assign(in, in + std::min(n, kBlockBytes));
  if (!Begin(true, fault)) return fault;
  held_.clear();
  size_t done = heldOffset_;
  // Straight from `in`, but for the bytes that the work may read past.
  if (n - done > kBlockPadding) {
    // The last kBlockPadding bytes stay out of this call, because nothing after in[n - 1] may be
    // read; RunHeld takes them from a padded copy.
    done += Run(in + done, n - done - kBlockPadding, done, false, fault);
    if (fault) return fault;
  }
  held_.assign(in + done, in + n);
  heldOffset_ = done;
  return RunHeld(true);
}

}  // namespace kamiori
