/*
 * Gathers result bytes in a buffer and passes them to standard output or to a temporary file
 * beside the target. Write fills the buffer and Drain empties it; Commit drains, then closes the
 * file and moves it into place. Commit has to be the last call, because destruction before it
 * completes drops the buffered bytes and removes the temporary file.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstring>

#include "cli/file_io.h"
#include "cli/report.h"

namespace kamiori::cli {
namespace {

constexpr size_t kWriteBytes = size_t{256} << 10;
// Blocks at least this large are written as they are, without a copy.
constexpr size_t kDirectBytes = size_t{64} << 10;
// Standard output cannot be taken back: a result of up to this size is
// written only once the whole input has proved valid.
constexpr size_t kStdoutHoldBack = size_t{4} << 20;

}  // namespace

namespace {

int OpenOutput(const std::string& path, std::string& tempPath) {
  if (path.empty()) return StdoutDescriptor();
  const int fd = CreateReplacement(path, tempPath);
  if (fd < 0) throw OutputFailure(path, "cannot create a file beside it: " + ErrorText(errno));
  RemoveOnSignal(tempPath);
  return fd;
}

}  // namespace

// OpenOutput fills tempPath_, so that member must stay declared before fd_.
Output::Output(const std::string& path)
    : path_(path),
      fd_(OpenOutput(path_, tempPath_)),
      holdBack_(path_.empty() ? kStdoutHoldBack : kWriteBytes),
      buffer_(holdBack_) {}

Output::~Output() {
  if (!committed_) Discard();
}

void Output::Write(const uint8_t* bytes, size_t n) {
  // True only for standard output that has written nothing yet; even large blocks are then copied.
  const bool holding = holdBack_ > kWriteBytes;
  if (used_ + n <= holdBack_ && (holding || n < kDirectBytes)) {
    Append(bytes, n);
    return;
  }
  // The first overflow ends the holding for good. For a file with 200 KiB buffered, a 60 KiB write
  // would pass 256 KiB, so the 200 go out and the 60 start the buffer again.
  holdBack_ = kWriteBytes;
  Drain();
  if (n >= kDirectBytes) {
    if (!WriteAll(fd_, bytes, n)) throw OutputFailure(Name(), "cannot write: " + ErrorText(errno));
    return;
  }
  Append(bytes, n);
}

void Output::Append(const uint8_t* bytes, size_t n) {
  std::memcpy(buffer_.data() + used_, bytes, n);
  used_ += n;
}

void Output::Commit() {
  Drain();
  if (!tempPath_.empty()) {
    const int fd = fd_;
    // Cleared before closing, so that Discard does not close the descriptor again if this fails.
    fd_ = -1;
    if (!CloseFile(fd)) throw OutputFailure(path_, "cannot write: " + ErrorText(errno));
    if (!MoveIntoPlace(tempPath_, path_)) {
      throw OutputFailure(path_, "cannot put the result in place: " + ErrorText(errno));
    }
    RemoveOnSignal("");
    tempPath_.clear();
  }
  committed_ = true;
}

void Output::Drain() {
  if (used_ == 0) return;
  if (!WriteAll(fd_, buffer_.data(), used_)) {
    throw OutputFailure(Name(), "cannot write: " + ErrorText(errno));
  }
  used_ = 0;
}

std::string Output::Name() const { return path_.empty() ? "standard output" : path_; }

void Output::Discard() {
  used_ = 0;
  if (!tempPath_.empty()) {
    if (fd_ >= 0) CloseFile(fd_);
    RemoveFile(tempPath_);
    RemoveOnSignal("");
  }
}

}  // namespace kamiori::cli
