#include "engine/measure/measure_widths.h"

#include <algorithm>
#include <array>

#include "engine/encoding/unit_info.h"
#include "engine/unicode/east_asian_width.h"
#include "engine/unicode/line_classes.h"

namespace kamiori {
namespace {

std::array<uint8_t, 0x10000> MakeCp932Widths() {
  std::array<uint8_t, 0x10000> widths;
  const uint8_t* const info = UnitInfo();
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = static_cast<uint8_t>(ByteWidthOf(info[u]));
  return widths;
}

std::array<uint8_t, 0x10000> MakeUtf8Widths() {
  std::array<uint8_t, 0x10000> widths;
  // A lone surrogate is written as three bytes too.
  std::fill(widths.begin(), widths.begin() + 0x80, uint8_t{1});
  std::fill(widths.begin() + 0x80, widths.begin() + 0x800, uint8_t{2});
  std::fill(widths.begin() + 0x800, widths.end(), uint8_t{3});
  return widths;
}

// The widths of a measure, but none for the units that are not passed over:
// CR, LF, the surrogates, and in columns those the cluster rules concern.
std::array<uint8_t, 0x10000> MakeSkipWidths(const Policy& policy) {
  std::array<uint8_t, 0x10000> widths;
  const uint8_t* const measured = PlaneZeroWidths(policy);
  std::copy(measured, measured + widths.size(), widths.begin());
  widths['\r'] = 0;
  widths['\n'] = 0;
  std::fill(widths.begin() + 0xD800, widths.begin() + 0xE000, uint8_t{0});
  if (policy.measure == Measure::kColumns) {
    const uint8_t* const classes = LineClasses(false, false, true);
    for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = (classes[u] & kLineRare) ? 0 : widths[u];
  }
  return widths;
}

}  // namespace

// Each table is made once, from the first policy of its measure: the widths
// read nothing else of it.
const uint8_t* PlaneZeroSkipWidths(const Policy& policy) {
  switch (policy.measure) {
    case Measure::kUtf8: {
      static const std::array<uint8_t, 0x10000> widths = MakeSkipWidths(policy);
      return widths.data();
    }
    case Measure::kColumns:
      if (policy.ambiguousWide) {
        static const std::array<uint8_t, 0x10000> wide = MakeSkipWidths(policy);
        return wide.data();
      } else {
        static const std::array<uint8_t, 0x10000> narrow = MakeSkipWidths(policy);
        return narrow.data();
      }
    case Measure::kCp932:
      break;
  }
  static const std::array<uint8_t, 0x10000> widths = MakeSkipWidths(policy);
  return widths.data();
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
