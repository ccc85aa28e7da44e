// The one switch from an encoding to the form of its bytes.
#pragma once

#include "engine/forms/cp932_text.h"
#include "engine/forms/utf16le_text.h"
#include "engine/forms/utf8_text.h"
#include "kamiori/byte_encoding.h"

namespace kamiori {

static_assert(ByteForm<Utf8Text> && ByteForm<Cp932Text> && ByteForm<Utf16leText>, "see ByteForm");

// Calls run(form) with the form of the encoding, whose result's line breaks
// are CR LF when `crlf`, else LF.
template <typename Run>
decltype(auto) WithByteForm(ByteEncoding encoding, bool crlf, Run&& run) {
  switch (encoding) {
    case ByteEncoding::kCp932: {
      Cp932Text form(crlf);
      return run(form);
    }
    case ByteEncoding::kUtf16le: {
      Utf16leText form(crlf);
      return run(form);
    }
    case ByteEncoding::kUtf8: break;
  }
  Utf8Text form(crlf);
  return run(form);
}

}  // namespace kamiori
