// Each unit's code page 932 form, as Windows writes it (best fit and the
// default character too), for texts that tests and fuzzers feed as CP932.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kamiori/cp932.h"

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

// Every double-byte code that shares its character with another one (NEC
// row 13 and JIS row 2, the NEC-selected IBM extensions and the IBM ones):
// a re-breaker must keep the one a text has.
inline const std::vector<std::string>& TwoCodeForms() {
  static const std::vector<std::string> forms = [] {
    std::map<int32_t, std::vector<std::string>> codes;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        const int32_t unit = cp932::DecodeDouble(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
        if (unit >= 0) codes[unit].push_back({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
    std::vector<std::string> shared;
    for (const auto& [unit, forms] : codes) {
      if (forms.size() > 1) shared.insert(shared.end(), forms.begin(), forms.end());
    }
    return shared;
  }();
  return forms;
}

}  // namespace kamiori::test
