// The middle of the pipeline: a block of input bytes is checked (or
// decoded), re-broken and encoded, and the result's bytes go to the output.
// One kind works on UTF-8 bytes as they are, one on UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "cli/byte_sink.h"
#include "cli/options.h"
#include "cli/text_format.h"

namespace kamiori::cli {

class Rebreaker {
 public:
  virtual ~Rebreaker() = default;

  struct Progress {
    size_t consumed;      // bytes used; the next call gets the rest again first
    const char* problem;  // not null: in[consumed] is where the input is invalid
  };

  // Works on in[0, n), which begins with the bytes the previous call left;
  // Input::kPadding bytes after it may be read. `last`: the input ends there.
  // `meanwhile` is called at most once, for the caller's work that touches
  // neither the block nor the output (reading the next block).
  virtual Progress Take(const uint8_t* in, size_t n, bool last, const std::function<void()>& meanwhile) = 0;

};

// The rules for the text: the options' rules with the edges of a file's
// policy, or the window's for the engine's own units (--raw).
Policy RulesFor(const Options& options, Encoding encoding);

// The rebreaker for the text's format and the options, writing to `output`.
std::unique_ptr<Rebreaker> MakeRebreaker(const Options& options, const TextFormat& format, ByteSink& output);

// The most bytes that any rebreaker for a width may leave for the next call:
// the room kept before each block, which is why a block holds at most
// MaxCarry(width) + Input::kBlockBytes bytes.
size_t MaxCarry(int32_t width);

}  // namespace kamiori::cli
