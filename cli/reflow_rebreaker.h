// --reflow: the lines of each paragraph joined (engine/paragraph_join.h),
// then re-broken as the bytes are (ByteRebreaker). Both stream: what one
// holds between blocks is bounded, whatever the length of a paragraph.
#pragma once

#include <string>

#include "cli/byte_rebreaker.h"
#include "engine/paragraph_join.h"

namespace kamiori::cli {

class ReflowRebreaker final : public Rebreaker {
 public:
  ReflowRebreaker(ByteEncoding encoding, int32_t width, bool crlf, const Policy& policy, ByteSink& output);

  Progress Take(const uint8_t* in, size_t n, bool last, const std::function<void()>& meanwhile) override;

 private:
  const ByteEncoding encoding_;
  ParagraphJoiner joiner_;
  // Joined bytes that the rebreaker has not taken yet; then, while it
  // works, the padding it may read past them.
  std::string joined_;
  ByteRebreaker rebreaker_;
};

}  // namespace kamiori::cli
