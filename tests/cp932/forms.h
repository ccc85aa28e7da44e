// Helpers for tests that walk the whole code page.
#pragma once

#include <cstdint>
#include <vector>

#include "kamiori/cp932.h"

namespace kamiori::cp932 {

// A form as Encode gives it: a single byte, or lead << 8 | trail.
inline int32_t Decode(uint16_t form) {
  return form > 0xFF ? DecodeDouble(static_cast<uint8_t>(form >> 8), form & 0xFF)
                     : DecodeSingle(static_cast<uint8_t>(form));
}

// Every form that Windows decodes, in rising order.
inline std::vector<uint16_t> DecodableForms() {
  std::vector<uint16_t> forms;
  for (uint32_t form = 0; form <= 0xFFFF; ++form) {
    const bool wellFormed = form > 0xFF ? IsLeadByte(static_cast<uint8_t>(form >> 8))
                                        : !IsLeadByte(static_cast<uint8_t>(form));
    if (wellFormed && Decode(static_cast<uint16_t>(form)) >= 0) {
      forms.push_back(static_cast<uint16_t>(form));
    }
  }
  return forms;
}

}  // namespace kamiori::cp932
