#include "engine/cp932_text.h"

#include <array>

#include "engine/cp932.h"

namespace kamiori {
namespace {

// Built once, in static storage: the table is too large for a stack.
struct Cp932InfoTables {
  Cp932InfoTables() : single{}, pair{}, singleUnit{}, pairUnit{} {
    const uint8_t* const units = UnitInfo();
    for (unsigned b = 0; b <= 0xFF; ++b) {
      const uint8_t byte = static_cast<uint8_t>(b);
      if (cp932::IsLeadByte(byte)) {
        single[b] = Cp932CharInfo::kLeadByte;
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
          const int32_t unit = cp932::DecodeDouble(byte, static_cast<uint8_t>(trail));
          if (unit >= 0) {
            pair[b | trail << 8] = units[unit] | Cp932CharInfo::kValidPair;
            pairUnit[b | trail << 8] = static_cast<char16_t>(unit);
          }
        }
      } else {
        const int32_t unit = cp932::DecodeSingle(byte);
        if (unit >= 0) {
          single[b] = units[unit];
          singleUnit[b] = static_cast<char16_t>(unit);
        }
      }
    }
  }

  std::array<uint8_t, 0x100> single;
  std::array<uint8_t, 0x10000> pair;
  std::array<char16_t, 0x100> singleUnit;
  std::array<char16_t, 0x10000> pairUnit;
};

}  // namespace

const Cp932CharInfo& Cp932Info() {
  static const Cp932InfoTables tables;
  static const Cp932CharInfo info{tables.single.data(), tables.pair.data(), tables.singleUnit.data(),
                                  tables.pairUnit.data()};
  return info;
}

}  // namespace kamiori
