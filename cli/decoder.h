// Bulk decoders from input bytes to the engine's UTF-16 units. In the text
// encodings a line break of the input, LF or CR LF, becomes CR LF, the break
// the engine knows; a CR alone stays a CR. Invalid input is refused with the
// offset of its first bad byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lib/encoding.h"

namespace kamiori::cli {

struct DecodeResult {
  size_t consumed;  // bytes used; the caller passes the rest again
  size_t written;   // units written
  bool ok;          // false: invalid input at in[errorAt]
  size_t errorAt;
  const char* problem;  // what is wrong there, for the message
};

class Decoder {
 public:
  virtual ~Decoder() = default;

  // Units that Decode may write for n bytes.
  static constexpr size_t MaxUnits(size_t n) { return 2 * n + 2; }
  // Bytes of an unfinished character that Decode may leave unconsumed.
  static constexpr size_t kMaxCarry = 3;

  // Decodes in[0, n), which begins with the bytes that the previous call left
  // unconsumed. Without `last` it leaves at most 3 bytes of an unfinished
  // character unconsumed; with `last` an unfinished character is invalid.
  virtual DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) = 0;
};

std::unique_ptr<Decoder> MakeDecoder(Encoding encoding);

}  // namespace kamiori::cli
