/*
 * Reads the input through two buffers that take turns: while the caller works on one block,
 * ReadAhead fills the other, and Next puts the unconsumed tail before it and makes it current. A
 * failed read is only recorded by ReadBlock; Take throws it, so it surfaces in First or Next, not
 * in ReadAhead.
 */
#include "cli/input.h"

#include <cerrno>
#include <cstring>

#include "cli/file_io.h"
#include "cli/report.h"

namespace kamiori::cli {

std::string InputName(const std::string& path) { return path == "-" ? "standard input" : path; }

Input::Input(const std::string& path, size_t carryBytes)
    : name_(InputName(path)),
      fd_(path == "-" ? StdinDescriptor() : OpenForReading(path)),
      carryBytes_(carryBytes),
      memory_(fd_ < 0 ? 0 : 2 * (carryBytes + kBlockBytes + kPadding)) {
  if (fd_ < 0) throw InputFailure(name_, "cannot open: " + ErrorText(errno));
}

Input::~Input() { Close(); }

// Descriptor 0, standard input, is left open; the -1 makes a second call, such as the
// destructor's, do nothing.
void Input::Close() {
  if (fd_ > 0) CloseFile(fd_);
  fd_ = -1;
}

uint8_t* Input::BlockStart(int buffer) const {
  return memory_.data() + buffer * (carryBytes_ + kBlockBytes + kPadding) + carryBytes_;
}

// A whole block, also from a pipe, which gives a little at a time: the work
// on a block splits it only when it is large.
Input::Read Input::ReadBlock(uint8_t* data) {
  Read read;
  while (read.size < kBlockBytes) {
    const long got = ReadSome(fd_, data + read.size, kBlockBytes - read.size);
    if (got <= 0) {
      // An input of exactly kBlockBytes ends the loop before its end is seen, so an empty read
      // with end set follows.
      read.end = got == 0;
      read.error = got < 0 ? errno : 0;
      break;
    }
    read.size += static_cast<size_t>(got);
  }
  return read;
}

Input::Block Input::Take(int buffer, size_t carried, const Read& read, unsigned long long offset) {
  if (read.error) throw InputFailure(name_, "cannot read: " + ErrorText(read.error));
  current_ = buffer;
  uint8_t* const bytes = BlockStart(buffer) - carried;
  const size_t n = carried + read.size;
  std::memset(bytes + n, 0, kPadding);
  return {bytes, n, read.end, offset};
}

Input::Block Input::First() { return Take(0, 0, ReadBlock(BlockStart(0)), 0); }

void Input::ReadAhead() {
  next_ = ReadBlock(BlockStart(1 - current_));
  readAhead_ = true;
}

Input::Block Input::Next(const Block& current, size_t unconsumed) {
  if (!readAhead_) ReadAhead();
  readAhead_ = false;
  const int buffer = 1 - current_;
  // The tail goes into the room before BlockStart, so unconsumed must not exceed carryBytes_. With
  // offset 0, n 1000 and 3 unconsumed, the next offset is 997.
  std::memcpy(BlockStart(buffer) - unconsumed, current.bytes + current.n - unconsumed, unconsumed);
  return Take(buffer, unconsumed, next_, current.offset + current.n - unconsumed);
}

}  // namespace kamiori::cli
