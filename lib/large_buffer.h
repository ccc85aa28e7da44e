// Uninitialised memory for the large working buffers. Where the system
// allows, it is backed by huge pages: every first touch of an ordinary 4 KiB
// page is a page fault, and a few megabytes of them can cost more than
// re-breaking the text that passes through.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kamiori {

class LargeBuffer {
 public:
  explicit LargeBuffer(size_t bytes);
  ~LargeBuffer();
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  uint8_t* data_;
  size_t size_;
  void* mapping_ = nullptr;  // what to unmap, when mapped
  size_t mappingBytes_ = 0;
};

}  // namespace kamiori
