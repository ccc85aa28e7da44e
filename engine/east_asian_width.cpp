#include "engine/east_asian_width.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace kamiori {
namespace {

enum WidthClass : uint8_t { kZeroColumns, kOneColumn, kTwoColumns, kAmbiguousColumns };

struct WidthRun {
  uint32_t first;
  uint32_t last;
  WidthClass width;
};

#include "engine/east_asian_width_data.inc"

// The Basic Multilingual Plane, where nearly every character of a text lies,
// as a table; the planes above by a search of the runs.
std::array<uint8_t, 0x10000> MakePlaneZero() {
  std::array<uint8_t, 0x10000> plane{};
  for (const WidthRun& run : kWidthRuns) {
    if (run.first > 0xFFFF) break;
    std::fill(plane.begin() + run.first, plane.begin() + std::min<uint32_t>(run.last, 0xFFFF) + 1, run.width);
  }
  return plane;
}

WidthClass ClassOf(char32_t c) {
  static const std::array<uint8_t, 0x10000> planeZero = MakePlaneZero();
  if (c <= 0xFFFF) return static_cast<WidthClass>(planeZero[c]);
  const auto after = std::upper_bound(std::begin(kWidthRuns), std::end(kWidthRuns), c,
                                      [](char32_t value, const WidthRun& run) { return value < run.first; });
  return after == std::begin(kWidthRuns) ? kOneColumn : std::prev(after)->width;
}

std::array<uint8_t, 0x10000> MakeColumnWidths(bool ambiguousWide) {
  std::array<uint8_t, 0x10000> widths{};
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = static_cast<uint8_t>(ColumnWidth(u, ambiguousWide));
  return widths;
}

}  // namespace

const uint8_t* PlaneZeroColumnWidths(bool ambiguousWide) {
  static const std::array<uint8_t, 0x10000> narrow = MakeColumnWidths(false);
  static const std::array<uint8_t, 0x10000> wide = MakeColumnWidths(true);
  return ambiguousWide ? wide.data() : narrow.data();
}

int ColumnWidth(char32_t c, bool ambiguousWide) {
  switch (ClassOf(c)) {
    case kZeroColumns:
      return 0;
    case kTwoColumns:
      return 2;
    case kAmbiguousColumns:
      return ambiguousWide ? 2 : 1;
    default:
      return 1;
  }
}

}  // namespace kamiori
