#include "lib/reflow_rebreaker.h"

#include <thread>

#include "lib/blocks.h"

namespace kamiori {

ReflowRebreaker::ReflowRebreaker(ByteEncoding encoding, int32_t width, bool crlf, const Policy& policy,
                                 ByteSink& output, Threads threads)
    : encoding_(encoding),
      joiner_(encoding, policy),
      // The joined bytes are whole characters of checked ones.
      rebreaker_(encoding, width, crlf, policy, output, threads, true) {
  // The join takes longer than the half of a block that the caller's thread
  // re-breaks: where a third core is to be had, it joins the next block on
  // a thread of its own while both re-break the block before.
  if (threads == Threads::kTwo && std::thread::hardware_concurrency() >= 3) joinThread_.emplace();
}

Rebreaker::Progress ReflowRebreaker::Take(const uint8_t* in, size_t n, bool last,
                                          const std::function<void()>& meanwhile) {
  // Only valid bytes are joined; a fault ends the text where it stands, as
  // the rebreaker alone would end it.
  TextCheck check{};
  bool ends = false;
  const auto checkBlock = [&] {
    check = CheckText(encoding_, in, n, last);
    ends = last && !check.problem;
  };
  const std::function<void()> write = [&] { joiner_.Write(in, check.valid, ends, joining_); };
  const std::function<void()> join = [&] {
    if (meanwhile) meanwhile();
    checkBlock();
    write();
  };
  if (joined_.empty()) {
    join();
  } else if (joinThread_) {
    // The join's thread joins alone, which takes longest: the block is
    // checked first, and the caller's work goes on beside the re-breaking.
    checkBlock();
    if (joinThread_->Start(write)) {
      // The join reads this call's locals: it ends before the call does.
      try {
        Rebreak(false, meanwhile);
      } catch (...) {
        joinThread_->Wait(false);
        throw;
      }
      joinThread_->Wait();
    } else {
      Rebreak(false, [&] {
        if (meanwhile) meanwhile();
        write();
      });
    }
  } else {
    Rebreak(false, join);
  }
  if (joined_.empty()) {
    joined_.swap(joining_);
  } else {
    joined_ += joining_;
  }
  joining_.clear();
  // The block's own bytes wait for the next one, but for the text's end
  // and a fault, after which no block comes.
  if (ends || check.problem) Rebreak(ends, nullptr);
  return {check.valid, check.problem};
}

void ReflowRebreaker::Rebreak(bool ends, const std::function<void()>& meanwhile) {
  const size_t held = joined_.size();
  joined_.append(kBlockPadding, '\0');
  const Progress done =
      rebreaker_.Take(reinterpret_cast<const uint8_t*>(joined_.data()), held, ends, meanwhile);
  joined_.resize(held);
  joined_.erase(0, done.consumed);
}

}  // namespace kamiori
