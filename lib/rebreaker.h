// The middle of the pipeline: a block of input bytes is checked (or
// decoded), re-broken and encoded, and the result's bytes go to the output.
// Kinds work on the text's own bytes (lib/byte_rebreaker.h, with --reflow
// lib/reflow_rebreaker.h), or, in the command line, on UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "lib/byte_sink.h"
#include "lib/options.h"
#include "lib/blocks.h"
#include "lib/text_format.h"

namespace kamiori {

class Rebreaker {
 public:
  virtual ~Rebreaker() = default;

  struct Progress {
    size_t consumed;      // bytes used; the next call gets the rest again first
    const char* problem;  // not null: in[consumed] is where the input is invalid
  };

  // Works on in[0, n), which begins with the bytes the previous call left;
  // kBlockPadding bytes after it may be read. `last`: the input ends there.
  // `meanwhile` is called at most once, for the caller's work that touches
  // neither the block nor the output (reading the next block).
  virtual Progress Take(const uint8_t* in, size_t n, bool last, const std::function<void()>& meanwhile) = 0;

};

// The rules for the text: the options' rules with the edges of a file's
// policy, or the window's for the engine's own units (--raw).
Policy RulesFor(const Options& options, Encoding encoding);

// Whether the rebreaker works on a second thread beside its caller's.
enum class Threads { kOne, kTwo };

// Whether the text must go through the engine's units: a range is counted in
// them, and raw units are the engine's own, read as the window reads them,
// unchecked. The command line alone has a rebreaker for them.
bool NeedsUnits(const Options& options, const TextFormat& format);

// The rebreaker on the text's own bytes for the format and the options,
// writing to `output`; the format must not need units.
std::unique_ptr<Rebreaker> MakeByteRebreaker(const Options& options, const TextFormat& format, ByteSink& output,
                                             Threads threads);

// The most bytes that a rebreaker on bytes for a width may leave for the
// next call: the room kept before each block, which is why a block holds at
// most MaxCarry(width) + kBlockBytes bytes.
size_t MaxCarry(int32_t width);

}  // namespace kamiori
