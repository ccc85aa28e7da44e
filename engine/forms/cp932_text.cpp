/*
 * Re-indexes widths by UTF-16 unit into widths by byte and byte pair, so that code page 932 text
 * is measured without decoding, in tables built on first use.
 */
#include "engine/forms/cp932_text.h"

#include <array>

#include "engine/measure/measure_widths.h"

namespace kamiori {
namespace {

struct Cp932WidthTables {
  explicit Cp932WidthTables(const uint8_t* unitWidths) : single{}, pair{} {
    const Cp932CharInfo& info = Cp932Info();
    for (unsigned b = 0; b <= 0xFF; ++b) {
      // CR and LF stay 0: in SkipPlain, width - 1 then wraps to the largest unsigned number and
      // ends the run.
      if (info.single[b] & Cp932CharInfo::kLeadByte) {
        single[b] = Cp932Widths::kLeadByte;
      } else if (b != '\n' && b != '\r') {
        single[b] = unitWidths[info.singleUnit[b]];
      }
    }
    for (unsigned i = 0; i <= 0xFFFF; ++i) {
      if (info.pair[i] & Cp932CharInfo::kValidPair) pair[i] = unitWidths[info.pairUnit[i]];
    }
  }

  std::array<uint8_t, 0x100> single;
  std::array<uint8_t, 0x10000> pair;
  // Points into this object's own arrays, so a copy would still point at the original's.
  Cp932Widths widths{single.data(), pair.data()};
};

}  // namespace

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

}  // namespace kamiori
