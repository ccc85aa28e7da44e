#include "lib/large_buffer.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kamiori {

#if defined(__linux__)

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
// Below this, huge pages would only add to the memory used.
constexpr size_t kHugeEnough = size_t{1} << 20;
}  // namespace

LargeBuffer::LargeBuffer(size_t bytes) : data_(nullptr), size_(bytes) {
  if (bytes >= kHugeEnough) {
    // A huge page must be aligned: map one more and use the aligned part.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    const size_t mapped = rounded + kHugePage;
    void* const mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping != MAP_FAILED) {
      mapping_ = mapping;
      mappingBytes_ = mapped;
      const uintptr_t start = (reinterpret_cast<uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1);
      data_ = reinterpret_cast<uint8_t*>(start);
      madvise(data_, rounded, MADV_HUGEPAGE);  // a hint: ordinary pages otherwise
      return;
    }
  }
  data_ = new uint8_t[bytes];
}

LargeBuffer::~LargeBuffer() {
  if (mapping_) {
    munmap(mapping_, mappingBytes_);
  } else {
    delete[] data_;
  }
}

#else

LargeBuffer::LargeBuffer(size_t bytes) : data_(new uint8_t[bytes]), size_(bytes) {}

LargeBuffer::~LargeBuffer() { delete[] data_; }

#endif

}  // namespace kamiori
