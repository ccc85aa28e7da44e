// A result ends with exactly one line break, however many the text ends
// with: the run of line breaks at the end of what has been written so far is
// held back until something else follows it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/encoder.h"

namespace kamiori::cli {

class TrailingBreaks : public ByteSink {
 public:
  // Line breaks are LF, or CR LF with crlf.
  TrailingBreaks(bool crlf, ByteSink& sink);

  void Write(const uint8_t* bytes, size_t n) override;
  // The result has ended: writes one line break if any are held.
  void Finish();

 private:
  void PutHeld();

  const bool crlf_;
  ByteSink& sink_;
  unsigned long long held_ = 0;
};

}  // namespace kamiori::cli
