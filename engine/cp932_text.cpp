/*
 * Builds the lookup tables for working on code page 932 bytes directly, without decoding them
 * first. Cp932Info holds what each byte or pair is and which unit it stands for; Cp932WidthsBy
 * holds their widths under a policy. The width tables are derived from the info tables, which are
 * therefore built first, on demand. All are function-local statics, so the pointers handed out
 * stay good while the program runs.
 */
#include "engine/cp932_text.h"

#include <array>

#include "engine/cp932.h"
#include "engine/line_planner.h"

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
            // The lead byte is the low half of the index: lead 81 with trail 40 is entry 4081,
            // though its form is 8140. The added bit marks the pair as valid even where the unit's
            // own info is 0.
            pair[b | trail << 8] = units[unit] | Cp932CharInfo::kValidPair;
            pairUnit[b | trail << 8] = static_cast<char16_t>(unit);
          }
        }
      } else {
        const int32_t unit = cp932::DecodeSingle(byte);
        // A refused byte keeps 0 in both tables.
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

struct Cp932WidthTables {
  explicit Cp932WidthTables(const uint8_t* unitWidths) : single{}, pair{} {
    const Cp932CharInfo& info = Cp932Info();
    for (unsigned b = 0; b <= 0xFF; ++b) {
      if (info.single[b] & Cp932CharInfo::kLeadByte) {
        single[b] = Cp932Widths::kLeadByte;
      } else if (b != '\n' && b != '\r') {
        // LF and CR keep width 0 whatever the measure says of them.
        single[b] = unitWidths[info.singleUnit[b]];
      }
    }
    for (unsigned i = 0; i <= 0xFFFF; ++i) {
      if (info.pair[i] & Cp932CharInfo::kValidPair) pair[i] = unitWidths[info.pairUnit[i]];
    }
  }

  std::array<uint8_t, 0x100> single;
  std::array<uint8_t, 0x10000> pair;
  // Points into this object's own arrays, so a copy would still refer to the original; the objects
  // are used in place as statics.
  Cp932Widths widths{single.data(), pair.data()};
};

}  // namespace

// Each static is filled from the policy of the first call that reaches it and then serves later
// ones, so a policy field that changes the widths needs a branch of its own, as `ambiguousWide`
// has.
const Cp932Widths& Cp932WidthsBy(const Policy& policy) {
  if (policy.measure == Measure::kColumns) {
    if (policy.ambiguousWide) {
      static const Cp932WidthTables wide(PlaneZeroSkipWidths(policy));
      return wide.widths;
    }
    static const Cp932WidthTables narrow(PlaneZeroSkipWidths(policy));
    return narrow.widths;
  }
  if (policy.measure == Measure::kUtf8) {
    static const Cp932WidthTables utf8(PlaneZeroWidths(policy));
    return utf8.widths;
  }
  static const Cp932WidthTables cp932(PlaneZeroWidths(policy));
  return cp932.widths;
}

const Cp932CharInfo& Cp932Info() {
  static const Cp932InfoTables tables;
  static const Cp932CharInfo info{tables.single.data(), tables.pair.data(), tables.singleUnit.data(),
                                  tables.pairUnit.data()};
  return info;
}

}  // namespace kamiori
