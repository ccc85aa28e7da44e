/*
 * Passes each block of UTF-8 to one ParallelHalves kept across calls, along with the output sink
 * and the caller's `meanwhile` work, and hands back how much was consumed and the problem, if
 * there is one.
 */
#include "cli/utf8_rebreaker.h"

#include "cli/input.h"

namespace kamiori::cli {

static_assert(Input::kPadding >= Utf8Reshaper::kPadding, "the reshaper reads past the block's end");

Utf8Rebreaker::Utf8Rebreaker(int32_t width, bool crlf, ByteSink& output)
    : output_(output), halves_(width, crlf, kFilePolicy, MaxCarry(width) + Input::kBlockBytes) {}

Rebreaker::Progress Utf8Rebreaker::Take(const uint8_t* in, size_t n, bool last,
                                        const std::function<void()>& meanwhile) {
  const ParallelHalves::Progress done = halves_.Run(in, n, last, output_, meanwhile);
  return {done.consumed, done.problem};
}

}  // namespace kamiori::cli
