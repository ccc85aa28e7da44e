/*
 * Re-breaks a text on its encoded bytes: each block goes to halves_, which may split it between
 * two threads, and the caller gets back how much was consumed and any problem. The result goes to
 * output_.
 */
#include "lib/byte_rebreaker.h"

#include "lib/blocks.h"

namespace kamiori {

ByteRebreaker::ByteRebreaker(ByteEncoding encoding, int32_t width, bool crlf, const Policy& policy,
                             ByteSink& output, Threads threads, bool checked)
    : output_(output),
      halves_(encoding, width, crlf, policy, MaxCarry(width) + kBlockBytes,
              threads == Threads::kTwo ? ParallelHalves::kSplitBytes : ParallelHalves::kNeverSplit, checked) {}

Rebreaker::Progress ByteRebreaker::Take(const uint8_t* in, size_t n, bool last,
                                        const std::function<void()>& meanwhile) {
  const ParallelHalves::Progress done = halves_.Run(in, n, last, output_, meanwhile);
  return {done.consumed, done.problem};
}

}  // namespace kamiori
