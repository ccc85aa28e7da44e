#include "cli/reflow_rebreaker.h"

#include "cli/input.h"

namespace kamiori::cli {

ReflowRebreaker::ReflowRebreaker(ByteEncoding encoding, int32_t width, bool crlf, const Policy& policy,
                                 ByteSink& output)
    : encoding_(encoding),
      joiner_(encoding, policy),
      // The joined bytes are whole characters of checked ones.
      rebreaker_(encoding, width, crlf, policy, output, true) {}

Rebreaker::Progress ReflowRebreaker::Take(const uint8_t* in, size_t n, bool last,
                                          const std::function<void()>& meanwhile) {
  // Only valid bytes are joined; a fault ends the text where it stands, as
  // the rebreaker alone would end it.
  const TextCheck check = CheckText(encoding_, in, n, last);
  const bool ends = last && !check.problem;
  joiner_.Write(in, check.valid, ends, joined_);
  const size_t held = joined_.size();
  joined_.append(Input::kPadding, '\0');
  const Progress done =
      rebreaker_.Take(reinterpret_cast<const uint8_t*>(joined_.data()), held, ends, meanwhile);
  joined_.resize(held);
  joined_.erase(0, done.consumed);
  return {check.valid, check.problem};
}

}  // namespace kamiori::cli
