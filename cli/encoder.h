// Bulk encoders from result units to output bytes, and the byte sink they
// write to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "cli/encoding.h"
#include "engine/stream_reshaper.h"

namespace kamiori::cli {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const uint8_t* bytes, size_t n) = 0;
};

// A result character that code page 932 has no exact form for.
class UnencodableError : public std::runtime_error {
 public:
  UnencodableError(unsigned long long line, char32_t character);
  unsigned long long line;  // of the result, from 1
  char32_t character;
};

// Takes result units, writes their bytes to a sink. A surrogate pair may be
// split between two calls of Put.
class Encoder : public UnitSink {
 public:
  // bestFit: for CP932, take Windows' best-fit and default forms instead of
  // refusing a character without an exact form.
  Encoder(Encoding encoding, bool bestFit, ByteSink& sink);
  void Put(const char16_t* units, size_t n) override;
  // Writes what is still held back (a high surrogate without its low one).
  void Finish();

 private:
  size_t EncodeUtf8(const char16_t* units, size_t n, uint8_t* out);
  size_t EncodeCp932(const char16_t* units, size_t n, uint8_t* out);
  void Fail(char32_t character);

  Encoding encoding_;
  bool bestFit_;
  ByteSink& sink_;
  char16_t heldHigh_ = 0;
  unsigned long long line_ = 1;
  std::vector<uint8_t> bytes_;
};

}  // namespace kamiori::cli
