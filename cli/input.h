// The first stage: the input file or standard input, read in large blocks,
// the next one while the current one is worked on. Each block is preceded by
// the bytes that the work on the previous one left, and followed by a few
// bytes of padding that may be read but mean nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/blocks.h"
#include "lib/large_buffer.h"

namespace kamiori::cli {

// The input's name in messages: its path, or "standard input" for -.
std::string InputName(const std::string& path);

class Input {
 public:
  static constexpr size_t kBlockBytes = kamiori::kBlockBytes;
  static constexpr size_t kPadding = kBlockPadding;

  // "-" is standard input. `carryBytes`: the most that the work on a block
  // may leave for the next one. Throws an InputFailure when the file cannot be
  // opened.
  Input(const std::string& path, size_t carryBytes);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input's name in messages.
  const std::string& Name() const { return name_; }

  struct Block {
    uint8_t* bytes;
    size_t n;
    bool last;                 // the input ends after bytes[n - 1]
    unsigned long long offset;  // of bytes[0] in the input
  };

  // The first block; reads it.
  Block First();
  // Reads the block after the current one. Call it once per block, before
  // Next, while the current block is worked on; it touches only the other
  // buffer.
  void ReadAhead();
  // The next block, after the last `unconsumed` bytes of the current one.
  // Throws an InputFailure when reading failed.
  Block Next(const Block& current, size_t unconsumed);
  // Closes the file once its last block is taken: Windows cannot rename a
  // result over a file that is still open, and -o may name the input.
  void Close();

 private:
  struct Read {
    size_t size = 0;
    bool end = false;
    int error = 0;
  };

  Read ReadBlock(uint8_t* data);
  Block Take(int buffer, size_t carried, const Read& read, unsigned long long offset);
  uint8_t* BlockStart(int buffer) const;

  std::string name_;
  int fd_;
  size_t carryBytes_;
  LargeBuffer memory_;  // two buffers in one piece: fewer pages to fault in
  int current_ = 0;
  bool readAhead_ = false;
  Read next_;
};

}  // namespace kamiori::cli
