// UTF-8, code page 932 or UTF-16LE in and out: each block is checked once, then
// re-broken as it is, straight on the bytes; with two threads, a large block
// in two halves, each of which checks its own half.
#pragma once

#include "lib/parallel_halves.h"
#include "lib/rebreaker.h"

namespace kamiori {

class ByteRebreaker final : public Rebreaker {
 public:
  // `checked`: the bytes come checked, whole characters only.
  ByteRebreaker(ByteEncoding encoding, int32_t width, bool crlf, const Policy& policy, ByteSink& output,
                Threads threads, bool checked = false);

  Progress Take(const uint8_t* in, size_t n, bool last, const std::function<void()>& meanwhile) override;

 private:
  ByteSink& output_;
  ParallelHalves halves_;
};

}  // namespace kamiori
