// UTF-8 to UTF-8 over the whole text, straight on the bytes, from a file or
// pipe to a sink. The next block is read while the current one is
// re-broken. Bytes that begin no character are described by the UTF-8
// decoder, which refuses the same bytes; they, and a failed read, end the
// run with an InputError.
#pragma once

#include <cstdint>
#include <string>

#include "cli/encoder.h"

namespace kamiori::cli {

// `name` is the input's name for messages.
void PumpUtf8(int fd, const std::string& name, int32_t width, bool crlf, ByteSink& output);

}  // namespace kamiori::cli
