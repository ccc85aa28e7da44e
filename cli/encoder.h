// Bulk encoders from result units to output bytes.
//
// In the text encodings the encoder also writes the line breaks: the engine
// ends every line with CR LF, the output with LF, or CR LF when asked. A CR
// without an LF after it is a character of the text and stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/byte_sink.h"
#include "lib/encoding.h"
#include "cli/report.h"
#include "kamiori/stream_reshaper.h"

namespace kamiori::cli {

// A result character that code page 932 has no exact form for.
class UnencodableError : public Failure {
 public:
  UnencodableError(const std::string& inputName, unsigned long long line, char32_t character);
  unsigned long long line;  // of the result, from 1
  char32_t character;
};

struct EncoderOptions {
  Encoding encoding;
  bool crlf = false;     // text encodings: lines end with CR LF
  bool bestFit = false;  // cp932: Windows' substitutes for inexact characters
  std::string inputName = "standard input";  // for the message about a character without a form
};

// Takes result units, writes their bytes to a sink. A surrogate pair or a
// CR LF may be split between two calls of Put.
class Encoder : public UnitSink {
 public:
  Encoder(const EncoderOptions& options, ByteSink& sink);
  void Put(const char16_t* units, size_t n) override;
  // The result has ended: writes what is held back.
  void Finish();

 private:
  size_t EncodeRun(const char16_t* units, size_t k, size_t n);
  size_t EncodeSpecial(const char16_t* units, size_t k, size_t n);
  void PutUnit(char16_t unit);
  void PutBreak();
  void Room(size_t bytes);
  void Flush();
  [[noreturn]] void Fail(char32_t character) const;

  const EncoderOptions options_;
  const bool text_;  // line breaks are translated
  ByteSink& sink_;
  const uint32_t* cp932Forms_ = nullptr;

  bool heldCr_ = false;    // a CR whose next unit has not come
  char16_t heldHigh_ = 0;  // a high surrogate whose low one has not come
  unsigned long long line_ = 1;

  std::vector<uint8_t> bytes_;
  size_t used_ = 0;
};

}  // namespace kamiori::cli
