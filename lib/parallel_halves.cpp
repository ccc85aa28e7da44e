#include "lib/parallel_halves.h"

#include <algorithm>
#include <system_error>

#include "kamiori/run_until_stuck.h"

namespace kamiori {
namespace {

// Waits a little, busily, for `ready`; gives whether it came.
bool SpinFor(const std::atomic<bool>& ready) {
  for (int spins = 0; spins < (1 << 8); ++spins) {
    if (ready.load(std::memory_order_acquire)) return true;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  return false;
}

}  // namespace

ParallelHalves::ParallelHalves(ByteEncoding encoding, int32_t width, bool crlf, Policy policy, size_t maxBytes,
                               size_t splitBytes, bool checked)
    : encoding_(encoding),
      width_(width),
      crlf_(crlf),
      policy_(policy),
      splitBytes_(splitBytes),
      checked_(checked),
      reshaper_(encoding, width, crlf, policy),
      maxBytes_(maxBytes) {}

uint8_t* ParallelHalves::OutFor(size_t n) {
  if (n > outFor_ || !out_) {
    // Growing to twice as much at least, or at once to the largest
    // block for a block of a split size, the start of a long text.
    outFor_ = n < splitBytes_ ? std::max(n, std::min(maxBytes_, outFor_ * 2)) : std::max(n, maxBytes_);
    out_.reset();
    // A planned line waits for room for the longest line it may be.
    out_.emplace(ByteReshaper::MaxOutputBytes(outFor_) + reshaper_.LineRoom());
  }
  return out_->data();
}

ParallelHalves::~ParallelHalves() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

ParallelHalves::Progress ParallelHalves::RunAlone(const uint8_t* in, size_t n, bool last, ByteSink& sink) {
  const TextCheck check = Check(in, n, last);
  uint8_t* const out = OutFor(check.valid);
  const size_t consumed = RunUntilStuck(reshaper_, in, check.valid, last && !check.problem, out, out_->size(),
                                        [&sink](const uint8_t* out, size_t written) { sink.Write(out, written); });
  return {check.problem ? check.valid : consumed, check.problem};
}

size_t ParallelHalves::SplitPoint(const uint8_t* in, size_t n) const {
  if (n < splitBytes_) return 0;
  // The first half must reach the split, and the second half must have room
  // to go on from it.
  const size_t from = n / kShareSteps * static_cast<size_t>(firstShare_);
  const size_t margin = LookAhead() + ByteReshaper::kPadding;
  if (n - from <= margin) return 0;
  return AfterLineFeed(encoding_, in, from, n - margin);
}

bool ParallelHalves::StartSecondHalf(const uint8_t* in, size_t n, size_t split, bool last,
                                 const ByteReshaper& state) {
  if (!thread_.joinable()) {
    try {
      secondOut_.emplace(ByteReshaper::MaxOutputBytes(maxBytes_) + reshaper_.LineRoom());
      thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      return false;  // no second thread to be had
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    second_ = state;
    job_ = Half{in + split, n - split, last};
    done_ = false;
    doneReady_.store(false, std::memory_order_relaxed);
    jobReady_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
  return true;
}

ParallelHalves::Progress ParallelHalves::Run(const uint8_t* in, size_t n, bool last, ByteSink& sink,
                                             const std::function<void()>& meanwhile) {
  const size_t split = SplitPoint(in, n);
  // The likeliest state after the line break: a line of the limit the text
  // has now, or before the text's first line, of the limit that a
  // double-byte character ahead gives, as nearly every Japanese line has.
  const int32_t limit = reshaper_.Limit() != 0 ? reshaper_.Limit() : std::max(width_ - 1, 1);
  const ByteReshaper guess = ByteReshaper::InsideLine(encoding_, width_, crlf_, limit, policy_);
  if (split == 0 || !StartSecondHalf(in, n, split, last, guess)) {
    const Progress alone = RunAlone(in, n, last, sink);
    if (meanwhile) meanwhile();
    return alone;
  }

  // Each half checks its own bytes: the split, right after an LF, is where a
  // character begins. The first half's look-ahead may see bytes of the
  // second half not yet checked; they count only when the check passes.
  const TextCheck check = Check(in, split, false);
  // Padding has no bound in the input's length: a half that runs out of room
  // stops, and the rest goes on alone.
  uint8_t* const out = OutFor(n);
  const ByteReshaper::Progress first = check.problem ? reshaper_.Run(in, check.valid, false, out, out_->size())
                                                     : reshaper_.RunUntil(in, n, split, out, out_->size());
  if (meanwhile) meanwhile();
  // The first half's result stands whatever becomes of the second's: it goes
  // out while the second half is still being worked on.
  sink.Write(out, first.written);
  // Which half finished first, for the next block's split.
  const bool secondFirst = doneReady_.load(std::memory_order_acquire);
  const int way = secondFirst ? -1 : 1;
  shareStep_ = shareStep_ * way > 0 ? std::min(2 * shareStep_ * way, kShareSteps / 8) * way : way;
  firstShare_ = std::clamp(firstShare_ + shareStep_, kShareSteps / 8, kShareSteps * 7 / 8);
  if (!secondFirst) SpinFor(doneReady_);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
  }
  const bool firstStoppedForRoom = StoppedForRoom(reshaper_, out_->size(), first.written);
  if (check.problem && !firstStoppedForRoom) return {check.valid, check.problem};
  if (first.consumed == split && reshaper_ == guess) {
    reshaper_ = *second_;
    sink.Write(secondOut_->data(), secondWritten_);
    if (!secondStoppedForRoom_) return {split + secondProgress_.consumed, secondProgress_.problem};
    const size_t done = split + secondProgress_.consumed;
    const Progress rest = RunAlone(in + done, n - done, last, sink);
    return {done + rest.consumed, rest.problem};
  }
  const Progress rest = RunAlone(in + first.consumed, n - first.consumed, last, sink);
  return {first.consumed + rest.consumed, rest.problem};
}

void ParallelHalves::Work() {
  for (;;) {
    Half half;
    SpinFor(jobReady_);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stop_ || job_.has_value(); });
      if (stop_) return;
      half = *job_;
      job_.reset();
      jobReady_.store(false, std::memory_order_relaxed);
    }
    const TextCheck check = Check(half.in, half.n, half.last);
    const ByteReshaper::Progress p =
        second_->Run(half.in, check.valid, half.last && !check.problem, secondOut_->data(), secondOut_->size());
    // Stopped for room, the half leaves its rest, and any fault in it, to the
    // first thread.
    const bool stoppedForRoom = StoppedForRoom(*second_, secondOut_->size(), p.written);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      secondStoppedForRoom_ = stoppedForRoom;
      secondProgress_ = stoppedForRoom ? Progress{p.consumed, nullptr}
                                       : Progress{check.problem ? check.valid : p.consumed, check.problem};
      secondWritten_ = p.written;
      done_ = true;
      doneReady_.store(true, std::memory_order_release);
    }
    changed_.notify_all();
  }
}

}  // namespace kamiori
