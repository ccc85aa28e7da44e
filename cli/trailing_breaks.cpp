#include "cli/trailing_breaks.h"

#include <algorithm>

namespace kamiori::cli {

TrailingBreaks::TrailingBreaks(bool crlf, ByteSink& sink) : crlf_(crlf), sink_(sink) {}

void TrailingBreaks::Write(const uint8_t* bytes, size_t n) {
  // A CR before an LF belongs to the break only when breaks are CR LF;
  // otherwise it is a character of the text.
  size_t cut = n;
  unsigned long long breaks = 0;
  if (crlf_) {
    for (; cut >= 2 && bytes[cut - 1] == '\n' && bytes[cut - 2] == '\r'; cut -= 2) ++breaks;
  } else {
    for (; cut >= 1 && bytes[cut - 1] == '\n'; --cut) ++breaks;
  }
  if (cut == 0) {
    held_ += breaks;
    return;
  }
  PutHeld();
  sink_.Write(bytes, cut);
  held_ = breaks;
}

void TrailingBreaks::Finish() {
  if (held_ > 0) held_ = 1;
  PutHeld();
}

void TrailingBreaks::PutHeld() {
  if (held_ == 0) return;
  uint8_t block[4096];
  const size_t breakBytes = crlf_ ? 2 : 1;
  for (size_t i = 0; i < sizeof block; i += breakBytes) {
    if (crlf_) block[i] = '\r';
    block[i + breakBytes - 1] = '\n';
  }
  const unsigned long long perBlock = sizeof block / breakBytes;
  while (held_ > 0) {
    const unsigned long long k = std::min(held_, perBlock);
    sink_.Write(block, static_cast<size_t>(k) * breakBytes);
    held_ -= k;
  }
}

}  // namespace kamiori::cli
