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
  // a thread of its own while both re-break the block before; where a
  // fourth is, that one reads the lines of the block's second half before
  // the join reaches them.
  const unsigned cores = std::thread::hardware_concurrency();
  if (threads == Threads::kTwo && cores >= 3) joinThread_.emplace();
  if (threads == Threads::kTwo && cores >= 4) {
    linesAhead_.emplace(encoding, policy);
    aheadThread_.emplace();
  }
}

void ReflowRebreaker::Join(const uint8_t* in, size_t n, bool ends) {
  if (aheadThread_ && n >= kReadAheadBytes) {
    const size_t half = n / 2 & ~size_t{1};  // where a UTF-16LE unit begins
    const uint64_t at = joinedBytes_;
    const std::function<void()> read = [&] { linesAhead_->Read(in + half, n - half, 0, at + half); };
    if (aheadThread_->Start(read)) {
      // The read reads this call's locals: it ends before the call does.
      try {
        joiner_.Write(in, half, false, joining_);
      } catch (...) {
        aheadThread_->Wait(false);
        throw;
      }
      aheadThread_->Wait();
      joiner_.Write(in + half, n - half, ends, joining_, &*linesAhead_);
      joinedBytes_ += n;
      return;
    }
  }
  joiner_.Write(in, n, ends, joining_);
  joinedBytes_ += n;
}

Rebreaker::Progress ReflowRebreaker::Take(const uint8_t* in, size_t n, bool last,
                                          const std::function<void()>& meanwhile) {
  // Only valid bytes are joined; a fault ends the text where it stands, as
  // the rebreaker alone would end it.
  TextCheck check{};
  bool ends = false;
  const std::function<void()> join = [&] {
    if (meanwhile) meanwhile();
    check = CheckText(encoding_, in, n, last);
    ends = last && !check.problem;
    Join(in, check.valid, ends);
  };
  if (joined_.empty()) {
    join();
  } else if (joinThread_ && joinThread_->Start(join)) {
    // The join reads this call's locals: it ends before the call does.
    try {
      Rebreak(false, nullptr);
    } catch (...) {
      joinThread_->Wait(false);
      throw;
    }
    joinThread_->Wait();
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
