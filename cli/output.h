// Where the result bytes go. A write that fails (a full disk, a closed pipe)
// throws an OutputFailure. Either way a run that fails leaves nothing
// behind: a result file is written beside its name and moved there only on
// success, and standard output holds back the first part of the result, so
// a small input that turns out invalid writes nothing at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/byte_sink.h"
#include "lib/large_buffer.h"

namespace kamiori::cli {

class Output : public ByteSink {
 public:
  // An empty path is standard output.
  explicit Output(const std::string& path);
  ~Output() override;  // discards the result unless committed
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Write(const uint8_t* bytes, size_t n) override;
  // Writes the rest and, for a file, puts it in place.
  void Commit();

 private:
  void Append(const uint8_t* bytes, size_t n);
  void Drain();
  void Discard();
  std::string Name() const;

  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
  bool committed_ = false;
  size_t holdBack_;  // bytes kept before the first write
  LargeBuffer buffer_;
  size_t used_ = 0;
};

}  // namespace kamiori::cli
