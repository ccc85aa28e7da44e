#include "lib/result_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kamiori {

ResultBuffer::ResultBuffer(size_t n, int32_t width) {
  // The text and a CR LF for every line: most results need no more.
  const size_t lines = n / static_cast<size_t>(std::max(width, 1)) + 1;
  Reserve(n + 2 * lines + 1);
}

ResultBuffer::~ResultBuffer() { std::free(data_); }

void ResultBuffer::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  char* const grown = static_cast<char*>(std::realloc(data_, capacity));
  if (!grown) throw std::bad_alloc();
  data_ = grown;
  capacity_ = capacity;
}

void ResultBuffer::Write(const uint8_t* bytes, size_t n) {
  if (n == 0) return;
  // One more for the NUL that ends the result.
  if (size_ + n + 1 > capacity_) Reserve(std::max(size_ + n + 1, capacity_ + capacity_ / 2));
  std::memcpy(data_ + size_, bytes, n);
  size_ += n;
}

char* ResultBuffer::Release() {
  Reserve(size_ + 1);
  data_[size_] = '\0';
  char* const released = data_;
  data_ = nullptr;
  size_ = capacity_ = 0;
  return released;
}

}  // namespace kamiori
