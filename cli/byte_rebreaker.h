// UTF-8, code page 932 or UTF-16LE in and out: each block is checked once, then
// re-broken as it is, straight on the bytes; a large block in two halves on
// two threads, each of which checks its own half.
#pragma once

#include "cli/parallel_halves.h"
#include "cli/rebreaker.h"

namespace kamiori::cli {

class ByteRebreaker final : public Rebreaker {
 public:
  // `checked`: the bytes come checked, whole characters only.
  ByteRebreaker(ByteEncoding encoding, int32_t width, bool crlf, const Policy& policy, ByteSink& output,
                bool checked = false);

  Progress Take(const uint8_t* in, size_t n, bool last, const std::function<void()>& meanwhile) override;

 private:
  ByteSink& output_;
  ParallelHalves halves_;
};

}  // namespace kamiori::cli
