#include "engine/planned_lines.h"

#include <array>

namespace kamiori {
namespace {

std::array<uint8_t, 0x10000> MakeCp932Widths() {
  std::array<uint8_t, 0x10000> widths{};
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = static_cast<uint8_t>(UnitByteWidth(static_cast<char16_t>(u)));
  return widths;
}

std::array<uint8_t, 0x10000> MakeUtf8Widths() {
  std::array<uint8_t, 0x10000> widths{};
  // A lone surrogate is written as three bytes too.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
  return widths;
}

// The columns of each unit, but none for those the cluster rules concern.
std::array<uint8_t, 0x10000> MakeColumnSkipWidths(bool ambiguousWide) {
  std::array<uint8_t, 0x10000> widths{};
  const uint8_t* const columns = PlaneZeroColumnWidths(ambiguousWide);
  const uint8_t* const classes = LineClasses(true);
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = classes[u] & kLineRare ? 0 : columns[u];
  return widths;
}

}  // namespace

const uint8_t* PlaneZeroSkipWidths(const Policy& policy) {
  if (policy.measure != Measure::kColumns) return PlaneZeroWidths(policy);
  if (policy.ambiguousWide) {
    static const std::array<uint8_t, 0x10000> wide = MakeColumnSkipWidths(true);
    return wide.data();
  }
  static const std::array<uint8_t, 0x10000> narrow = MakeColumnSkipWidths(false);
  return narrow.data();
}

const uint8_t* PlaneZeroWidths(const Policy& policy) {
  switch (policy.measure) {
    case Measure::kUtf8: {
      static const std::array<uint8_t, 0x10000> widths = MakeUtf8Widths();
      return widths.data();
    }
    case Measure::kColumns:
      return PlaneZeroColumnWidths(policy.ambiguousWide);
    case Measure::kCp932:
      break;
  }
  static const std::array<uint8_t, 0x10000> widths = MakeCp932Widths();
  return widths.data();
}

}  // namespace kamiori
