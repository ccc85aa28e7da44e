// Each unit's code page 932 form, as Windows writes it (best fit and the
// default character too), for texts that tests and fuzzers feed as CP932.
#pragma once

#include <cstdint>
#include <string>

#include "engine/cp932.h"

namespace kamiori::test {

inline std::string Cp932Bytes(const std::u16string& units) {
  std::string bytes;
  for (char16_t unit : units) {
    const uint16_t form = cp932::Encode(unit);
    if (form > 0xFF) bytes += static_cast<char>(form >> 8);
    bytes += static_cast<char>(form & 0xFF);
  }
  return bytes;
}

}  // namespace kamiori::test
