// --reflow: the lines of each paragraph joined (engine/kamiori/paragraph_join.h),
// then re-broken as the bytes are (ByteRebreaker). Both stream: what one
// holds between blocks is bounded, whatever the length of a paragraph.
// With two threads a block is joined while the bytes joined before it are
// re-broken, as the rebreaker's second half works on the other thread; on a
// machine of three cores or more the join has a third thread of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lib/background_job.h"
#include "lib/byte_rebreaker.h"
#include "kamiori/paragraph_join.h"

namespace kamiori {

class ReflowRebreaker final : public Rebreaker {
 public:
  ReflowRebreaker(ByteEncoding encoding, int32_t width, bool crlf, const Policy& policy, ByteSink& output,
                  Threads threads);

  Progress Take(const uint8_t* in, size_t n, bool last, const std::function<void()>& meanwhile) override;

 private:
  // Re-breaks what is joined; the rest stays in joined_.
  void Rebreak(bool ends, const std::function<void()>& meanwhile);

  const ByteEncoding encoding_;
  ParagraphJoiner joiner_;
  // Joined bytes that the rebreaker has not taken yet; then, while it
  // works, the padding it may read past them.
  std::string joined_;
  // The block being joined while the rebreaker reads joined_.
  std::string joining_;
  ByteRebreaker rebreaker_;
  std::optional<BackgroundJob> joinThread_;  // declared last: its thread ends first
};

}  // namespace kamiori
