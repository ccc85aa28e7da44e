// A text's bytes in each encoding of the command line, and back, for the
// tests that feed the tool texts written as units.
#pragma once

#include <cstdint>
#include <string>

#include "cp932_bytes.h"
#include "kamiori/byte_reshaper.h"
#include "kamiori/cp932.h"
#include "run_kamiori.h"
#include "utf.h"

namespace kamiori::testing {

struct Form {
  const char* name;  // as -e takes it
  ByteEncoding encoding;
};

constexpr Form kForms[] = {{"utf-8", ByteEncoding::kUtf8}, {"cp932", ByteEncoding::kCp932},
                           {"utf-16le", ByteEncoding::kUtf16le}};

// The text's bytes in the encoding; false where a character has no exact form.
inline bool Encode(ByteEncoding encoding, const std::u16string& text, std::string& bytes) {
  switch (encoding) {
    case ByteEncoding::kUtf8: bytes = ToUtf8(text); return true;
    case ByteEncoding::kUtf16le: bytes = ToBytes(text); return true;
    case ByteEncoding::kCp932: break;
  }
  for (const char16_t unit : text) {
    if (!cp932::IsExact(unit)) return false;
  }
  bytes = test::Cp932Bytes(text);
  return true;
}

// The units of valid bytes in the encoding.
inline std::u16string Decode(ByteEncoding encoding, const std::string& bytes) {
  if (encoding == ByteEncoding::kUtf8) return ToUtf16(bytes);
  if (encoding == ByteEncoding::kUtf16le) return FromBytes(bytes);
  std::u16string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    const bool lead = cp932::IsLeadByte(b) && i + 1 < bytes.size();
    text += static_cast<char16_t>(lead ? cp932::DecodeDouble(b, static_cast<uint8_t>(bytes[++i])) : cp932::DecodeSingle(b));
  }
  return text;
}

}  // namespace kamiori::testing
