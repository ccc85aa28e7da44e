// A text re-broken straight on its bytes (UTF-8, code page 932 or UTF-16LE)
// on two threads, a block at a time (or on one, never split). The second half of a block starts right
// after a line break of the text, from the state that a line break inside a
// line leaves; its result is kept when the first half ends in that very
// state, which is nearly always so. Otherwise the first half goes on alone,
// and the result is the same either way.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "lib/byte_sink.h"
#include "lib/large_buffer.h"
#include "kamiori/byte_reshaper.h"

namespace kamiori {

class ParallelHalves {
 public:
  // Blocks of up to maxBytes bytes; those below splitBytes are not split.
  // `checked`: a stage before checked the bytes, and they hold only whole
  // characters; they are not checked again.
  ParallelHalves(ByteEncoding encoding, int32_t width, bool crlf, Policy policy, size_t maxBytes,
                 size_t splitBytes = kSplitBytes, bool checked = false);

  // Below this, a block is not worth a second thread.
  static constexpr size_t kSplitBytes = size_t{64} << 10;
  // No block is split: the work stays on the caller's thread.
  static constexpr size_t kNeverSplit = SIZE_MAX;
  ~ParallelHalves();
  ParallelHalves(const ParallelHalves&) = delete;
  ParallelHalves& operator=(const ParallelHalves&) = delete;

  struct Progress {
    size_t consumed;      // as ByteReshaper::Progress
    const char* problem;  // not null: in[consumed] is where the input is invalid
  };

  // Checks the bytes in[0, n) and re-breaks them as ByteReshaper::Run, with
  // ByteReshaper::kPadding bytes readable after in[n - 1]; the result goes
  // to `sink`. It stops at the first byte that is no character of the
  // encoding. `meanwhile`, when given, is called once while
  // the second half is being worked on (or after the block, when it is not
  // split), for work of the caller's that touches neither in nor sink.
  Progress Run(const uint8_t* in, size_t n, bool last, ByteSink& sink,
               const std::function<void()>& meanwhile = nullptr);

  size_t LookAhead() const { return reshaper_.LookAhead(); }

 private:
  struct Half {
    const uint8_t* in;
    size_t n;
    bool last;
  };

  // Checks the bytes and re-breaks them on this thread, until the reshaper
  // needs more (RunUntilStuck).
  Progress RunAlone(const uint8_t* in, size_t n, bool last, ByteSink& sink);
  // CheckText, unless the bytes come checked.
  TextCheck Check(const uint8_t* in, size_t n, bool last) const {
    return checked_ ? TextCheck{n, nullptr} : CheckText(encoding_, in, n, last);
  }
  // Where the second half may begin: after an LF near the first half's
  // share of the block; 0 for none.
  size_t SplitPoint(const uint8_t* in, size_t n) const;
  // Hands the second half to the thread, to begin from `state`; false when
  // there is no thread.
  bool StartSecondHalf(const uint8_t* in, size_t n, size_t split, bool last, const ByteReshaper& state);
  void Work();
  // out_, with room for the output of n input bytes.
  uint8_t* OutFor(size_t n);

  static constexpr size_t kCacheLine = 64;

  const ByteEncoding encoding_;
  const int32_t width_;
  const bool crlf_;
  const Policy policy_;
  const size_t splitBytes_;
  const bool checked_;
  // Each half's state, written at every line, has cache lines of its own:
  // two cores that write one line take it from each other at every write.
  alignas(kCacheLine) ByteReshaper reshaper_;  // the state of the text as far as it has been seen
  // The first half's share of a block, in 64ths. The first half also does
  // the caller's work meanwhile, and how long each half takes depends on
  // the text and the machine: the share moves towards the half that
  // finished first after every split block, a step at first and twice as
  // far each time it moves the same way again (a text's first blocks find
  // a share far from a half, as --reflow's join makes it, within a few).
  static constexpr int kShareSteps = 64;
  int firstShare_ = kShareSteps / 2;
  int shareStep_ = 0;  // the last move: its size, and its sign the way it went
  // The halves' output, made when first needed and as large as needed:
  // a short text on one thread takes little memory.
  const size_t maxBytes_;
  std::optional<LargeBuffer> out_;
  size_t outFor_ = 0;  // the input bytes out_ has room for

  // The second half, worked on by the thread.
  alignas(kCacheLine) std::optional<ByteReshaper> second_;
  std::optional<LargeBuffer> secondOut_;
  Progress secondProgress_{};
  size_t secondWritten_ = 0;
  bool secondStoppedForRoom_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Half> job_;
  bool done_ = false;
  bool stop_ = false;
  // The same news as job_ and done_, read without the lock: each side spins
  // on them a little before it sleeps, since waking a sleeping thread costs
  // more than a small block's half.
  std::atomic<bool> jobReady_{false};
  std::atomic<bool> doneReady_{false};
  std::thread thread_;
};

}  // namespace kamiori
