// UTF-8 text re-broken straight into UTF-8, without going through UTF-16:
// the engine's rules run on the bytes themselves, and a line of the result is
// the input's bytes with line breaks put in. The result is the same as that
// of the UTF-8 decoder, the engine and the UTF-8 encoder together: a line
// break of the input, LF or CR LF, is one line break, and every line break of
// the result is written as LF, or CR LF when asked.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/reshaper.h"

namespace kamiori::cli {

class Utf8Reshaper {
 public:
  // Bytes after the input that Run may read; they must be zero, so that a
  // form cut short by the end of the text cannot look whole.
  static constexpr size_t kPadding = 4;

  // Room that Run needs at `out` for n input bytes.
  static constexpr size_t MaxOutputBytes(size_t n) { return 4 * n + 8; }

  Utf8Reshaper(int32_t width, bool crlf);

  struct Progress {
    size_t consumed;  // input bytes used; the caller passes the rest again
    size_t written;   // bytes written at out
    bool invalid;     // in[consumed] begins no UTF-8 character: stop there
  };

  // As Reshaper::Run, over the bytes in[0, n), which begin with those the
  // previous call left unconsumed. Without `last` it consumes at least
  // n - LookAhead() bytes.
  Progress Run(const uint8_t* in, size_t n, bool last, uint8_t* out);
  // The same, stopping before the first character that begins at or after
  // in[until] (or, at a line start, just after it); the text does not end.
  Progress RunUntil(const uint8_t* in, size_t n, size_t until, uint8_t* out);

  size_t LookAhead() const;

  // As Reshaper::InsideLine: where the work on a text can be split, right
  // after one of its line breaks.
  static Utf8Reshaper InsideLine(int32_t width, bool crlf, int32_t limit);
  int32_t Limit() const { return reshaper_.Limit(); }
  bool operator==(const Utf8Reshaper& other) const {
    return crlf_ == other.crlf_ && reshaper_ == other.reshaper_;
  }

 private:
  Utf8Reshaper(int32_t width, bool crlf, const Reshaper& state);

  int32_t width_;
  bool crlf_;
  Reshaper reshaper_;
};

}  // namespace kamiori::cli
