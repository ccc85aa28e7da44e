#include "cli/utf8_rebreaker.h"

#include "cli/input.h"
#include "engine/utf8_check.h"

namespace kamiori::cli {

static_assert(Input::kPadding >= Utf8Reshaper::kPadding, "the reshaper reads past the block's end");

Utf8Rebreaker::Utf8Rebreaker(int32_t width, bool crlf, ByteSink& output)
    : output_(output), halves_(width, crlf, kFilePolicy, Utf8Reshaper(width, crlf).LookAhead() + Input::kBlockBytes) {}

Rebreaker::Progress Utf8Rebreaker::Take(const uint8_t* in, size_t n, bool last,
                                        const std::function<void()>& meanwhile) {
  const Utf8Check check = CheckUtf8(in, n, last);
  if (check.problem) {
    // What comes before the fault is re-broken, as a stream shows it.
    halves_.Run(in, check.valid, false, output_);
    return {check.valid, check.problem};
  }
  // A character cut short by the block's end waits for the next block.
  return {halves_.Run(in, check.valid, last, output_, meanwhile), nullptr};
}

size_t Utf8Rebreaker::MaxCarry() const { return halves_.LookAhead() + 3; }

}  // namespace kamiori::cli
