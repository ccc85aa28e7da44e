#include "cli/output.h"

#include <cerrno>
#include <cstring>

#include "cli/file_io.h"

namespace kamiori::cli {
namespace {

constexpr size_t kWriteBytes = size_t{256} << 10;
// Blocks at least this large are written as they are, without a copy.
constexpr size_t kDirectBytes = size_t{64} << 10;
// Standard output cannot be taken back: a result of up to this size is
// written only once the whole input has proved valid.
constexpr size_t kStdoutHoldBack = size_t{4} << 20;

}  // namespace

Output::Output(const std::string& path) : path_(path) {
  if (path_.empty()) {
    fd_ = StdoutDescriptor();
    holdBack_ = kStdoutHoldBack;
  } else {
    fd_ = CreateReplacement(path_, tempPath_);
    if (fd_ < 0) throw OutputError(path_ + ": cannot create a file beside it: " + ErrorText(errno));
    RemoveOnSignal(tempPath_);
    holdBack_ = kWriteBytes;
  }
  buffer_.reserve(holdBack_);
}

Output::~Output() {
  if (!committed_) Discard();
}

void Output::Write(const uint8_t* bytes, size_t n) {
  const bool holding = holdBack_ > kWriteBytes;
  if (buffer_.size() + n <= holdBack_ && (holding || n < kDirectBytes)) {
    buffer_.insert(buffer_.end(), bytes, bytes + n);
    return;
  }
  holdBack_ = kWriteBytes;
  Drain();
  if (n >= kDirectBytes) {
    if (!WriteAll(fd_, bytes, n)) throw OutputError(Name() + ": cannot write: " + ErrorText(errno));
    return;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + n);
}

void Output::Commit() {
  Drain();
  if (!tempPath_.empty()) {
    const int fd = fd_;
    fd_ = -1;
    if (!CloseFile(fd)) throw OutputError(path_ + ": cannot write: " + ErrorText(errno));
    if (!MoveIntoPlace(tempPath_, path_)) {
      throw OutputError(path_ + ": cannot put the result in place: " + ErrorText(errno));
    }
    RemoveOnSignal("");
    tempPath_.clear();
  }
  committed_ = true;
}

void Output::Drain() {
  if (buffer_.empty()) return;
  if (!WriteAll(fd_, buffer_.data(), buffer_.size())) {
    throw OutputError(Name() + ": cannot write: " + ErrorText(errno));
  }
  buffer_.clear();
}

std::string Output::Name() const { return path_.empty() ? "standard output" : path_; }

void Output::Discard() {
  buffer_.clear();
  if (!tempPath_.empty()) {
    if (fd_ >= 0) CloseFile(fd_);
    RemoveFile(tempPath_);
    RemoveOnSignal("");
  }
}

}  // namespace kamiori::cli
