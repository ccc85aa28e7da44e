// Every other encoding, and a range: each block is decoded to UTF-16 units,
// which the engine's stream reshaper re-breaks and the encoder turns back
// into bytes.
#pragma once

#include <memory>
#include <vector>

#include "cli/decoder.h"
#include "cli/encoder.h"
#include "lib/rebreaker.h"
#include "kamiori/stream_reshaper.h"

namespace kamiori::cli {

class UnitRebreaker final : public Rebreaker {
 public:
  UnitRebreaker(const Options& options, const TextFormat& format, ByteSink& output);

  Progress Take(const uint8_t* in, size_t n, bool last, const std::function<void()>& meanwhile) override;

 private:
  std::unique_ptr<Decoder> decoder_;
  Encoder encoder_;
  StreamReshaper reshaper_;
  std::vector<char16_t> units_;
};

}  // namespace kamiori::cli
