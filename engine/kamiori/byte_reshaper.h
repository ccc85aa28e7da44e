// The reshaping rules over a text's own bytes, UTF-8, code page 932 or
// UTF-16LE, without going through the engine's units: a line of the result is
// the input's bytes with line breaks put in. The lines are those of decoding
// the text to UTF-16 units (a line break, LF or CR LF, becoming CR LF),
// Reshaper::Run, and encoding the units back, with every line break of the
// result written as LF, or CR LF when asked; the bytes of each character are
// the input's own.
//
// The bytes must be valid, whole characters only (CheckText, in
// kamiori/byte_encoding.h, says how much of a block is); they are not checked again here. A block begins where a
// character does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kamiori/byte_encoding.h"
#include "kamiori/reshaper.h"

namespace kamiori {

class ByteReshaper {
 public:
  // Bytes after the input that Run may read. A CR at the end of the text
  // looks at what follows it, so they must not begin with an LF (the tool's
  // blocks are followed by zeros).
  static constexpr size_t kPadding = 4;

  // Room that Run needs at `out` for n input bytes, but with padding.
  static constexpr size_t MaxOutputBytes(size_t n) { return 4 * n + 8; }

  ByteReshaper(ByteEncoding encoding, int32_t width, bool crlf, Policy policy = kBoxPolicy);

  struct Progress {
    size_t consumed;  // input bytes used; the caller passes the rest again
    size_t written;   // bytes written at out
  };

  // As Reshaper::Run, over the bytes in[0, n), which begin with those the
  // previous call left unconsumed. Without `last` it consumes at least
  // n - LookAhead() bytes; planned lines also stop before a line that might
  // not fit into the `room` bytes at out (LineRoom() lets a call plan one).
  Progress Run(const uint8_t* in, size_t n, bool last, uint8_t* out, size_t room = SIZE_MAX);
  // The same, stopping before the first character that begins at or after
  // in[until] (or, at a line start, just after it; planned lines stop before
  // the first line that begins there or after); the text does not end.
  Progress RunUntil(const uint8_t* in, size_t n, size_t until, uint8_t* out, size_t room = SIZE_MAX);

  size_t LookAhead() const;
  // Output bytes that one planned line may take; 0 for the window's rules.
  size_t LineRoom() const;

  // As Reshaper::InsideLine: the state right after one of the text's line
  // breaks, where the work on a text can be split.
  static ByteReshaper InsideLine(ByteEncoding encoding, int32_t width, bool crlf, int32_t limit,
                                 Policy policy = kBoxPolicy);
  int32_t Limit() const { return reshaper_.Limit(); }
  bool operator==(const ByteReshaper& other) const {
    return encoding_ == other.encoding_ && crlf_ == other.crlf_ && reshaper_ == other.reshaper_;
  }

 private:
  ByteReshaper(ByteEncoding encoding, int32_t width, bool crlf, const Reshaper& state);

  ByteEncoding encoding_;
  int32_t width_;
  bool crlf_;
  Reshaper reshaper_;
};

}  // namespace kamiori
