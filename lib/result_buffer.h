// The whole result of a call, in memory that the caller frees with free():
// it grows as the result is written, from a guess at its size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/byte_sink.h"

namespace kamiori {

class ResultBuffer final : public ByteSink {
 public:
  // For a text of n bytes broken into lines of `width`.
  ResultBuffer(size_t n, int32_t width);
  ~ResultBuffer() override;
  ResultBuffer(const ResultBuffer&) = delete;
  ResultBuffer& operator=(const ResultBuffer&) = delete;

  void Write(const uint8_t* bytes, size_t n) override;
  size_t Size() const { return size_; }
  // The result, followed by a NUL; the buffer is the caller's from now on.
  char* Release();

 private:
  void Reserve(size_t capacity);

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace kamiori
