// Reshape and ReshapeRange over a text that arrives in pieces of any size,
// with memory that does not grow with the text. The result goes to a sink as
// it is made and is the same for every way of cutting the text into pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "kamiori/reshaper.h"

namespace kamiori {

// Receives a result piece by piece.
class UnitSink {
 public:
  virtual ~UnitSink() = default;
  virtual void Put(const char16_t* units, size_t n) = 0;
};

class StreamReshaper {
 public:
  // The whole text, as Reshape.
  StreamReshaper(int32_t width, UnitSink& sink, Policy policy = kBoxPolicy);
  // Units [start, end) of the text, as ReshapeRange: the range is clamped to
  // the text, and an empty range re-breaks the whole text. The policy
  // applies to what is re-broken.
  StreamReshaper(int32_t width, long long start, long long end, UnitSink& sink,
                 Policy policy = kBoxPolicy);
  ~StreamReshaper();
  StreamReshaper(const StreamReshaper&) = delete;
  StreamReshaper& operator=(const StreamReshaper&) = delete;

  // The next n units of the text.
  void Write(const char16_t* units, size_t n);
  // The text has ended: writes the rest of the result.
  void Finish();

 private:
  enum class Phase : uint8_t { kPrefix, kRange, kTail, kDone };

  void Spool(const char16_t* units, size_t n);
  // Hands the spooled prefix, in order, to `take`.
  template <typename Take>
  void Unspool(Take take);
  void Feed(const char16_t* units, size_t n);
  // The reshaper over the units, run until it needs more of them (or, with
  // `last`, has finished); gives the units consumed.
  size_t Run(const char16_t* units, size_t n, bool last = false);
  void EndRange();

  UnitSink& sink_;
  Reshaper reshaper_;
  Phase phase_;
  unsigned long long position_ = 0;  // units of the text seen so far
  unsigned long long start_ = 0;
  unsigned long long end_ = 0;  // ~0 for the whole text

  // Units not yet consumed by the reshaper, and room for its output.
  std::vector<char16_t> pending_;
  std::vector<char16_t> out_;

  // The text before the range is held back until the range is known to be
  // non-empty (its first unit arrives); otherwise the whole text is
  // re-broken. Beyond a bound it goes to a temporary file.
  std::vector<char16_t> spool_;
  std::FILE* spoolFile_ = nullptr;
};

}  // namespace kamiori
