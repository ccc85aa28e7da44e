// Where a stage of the pipeline writes the bytes of the result.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kamiori {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const uint8_t* bytes, size_t n) = 0;
};

}  // namespace kamiori
