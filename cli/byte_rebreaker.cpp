/*
 * Passes each block to ParallelHalves, which writes to the output, and returns its consumed count
 * and problem as the Rebreaker's progress.
 */
#include "cli/byte_rebreaker.h"

#include "cli/input.h"

namespace kamiori::cli {

static_assert(Input::kPadding >= ByteReshaper::kPadding, "the reshaper reads past the block's end");

// halves_ is given the carry possible at this width plus one input block as its size.
ByteRebreaker::ByteRebreaker(ByteEncoding encoding, int32_t width, bool crlf, const Policy& policy,
                             ByteSink& output, bool checked)
    : output_(output),
      halves_(encoding, width, crlf, policy, MaxCarry(width) + Input::kBlockBytes, ParallelHalves::kSplitBytes,
              checked) {}

Rebreaker::Progress ByteRebreaker::Take(const uint8_t* in, size_t n, bool last,
                                        const std::function<void()>& meanwhile) {
  const ParallelHalves::Progress done = halves_.Run(in, n, last, output_, meanwhile);
  return {done.consumed, done.problem};
}

}  // namespace kamiori::cli
