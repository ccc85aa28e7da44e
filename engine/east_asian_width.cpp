/*
 * Finds how many terminal columns a character takes, in two steps: its class comes from the
 * generated runs, and Columns turns the class into a number. For U+0000 to U+FFFF the classes are
 * spread into a table at compile time, and from it come two finished width tables, one for each
 * reading of ambiguous characters. Higher characters are looked up in the runs by binary search.
 */
#include "engine/east_asian_width.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace kamiori {
namespace {

// The order matters: kZeroColumns is 0, the value a table entry has before a run sets it.
enum WidthClass : uint8_t { kZeroColumns, kOneColumn, kTwoColumns, kAmbiguousColumns };

struct WidthRun {
  uint32_t first;
  uint32_t last;
  WidthClass width;
};

#include "engine/east_asian_width_data.inc"

// The Basic Multilingual Plane, where nearly every character of a text lies,
// as tables the compiler fills; the planes above by a search of the runs.
constexpr std::array<uint8_t, 0x10000> MakePlaneZero() {
  std::array<uint8_t, 0x10000> plane{};
  for (const WidthRun& run : kWidthRuns) {
    // `last` is inclusive, and a run that reaches past U+FFFF is cut off there.
    for (uint32_t c = run.first; c <= run.last && c <= 0xFFFF; ++c) plane[c] = run.width;
  }
  return plane;
}
constexpr std::array<uint8_t, 0x10000> kPlaneZero = MakePlaneZero();

constexpr int Columns(WidthClass width, bool ambiguousWide) {
  switch (width) {
    case kZeroColumns:
      return 0;
    case kTwoColumns:
      return 2;
    case kAmbiguousColumns:
      // The one class whose width depends on the caller: 2 columns or 1.
      return ambiguousWide ? 2 : 1;
    default:
      return 1;
  }
}

WidthClass ClassOf(char32_t c) {
  if (c <= 0xFFFF) return static_cast<WidthClass>(kPlaneZero[c]);
  // Finds the first run that begins after c; the run before it supplies the class. This needs the
  // runs sorted by `first`.
  const auto after = std::upper_bound(std::begin(kWidthRuns), std::end(kWidthRuns), c,
                                      [](char32_t value, const WidthRun& run) { return value < run.first; });
  return after == std::begin(kWidthRuns) ? kOneColumn : std::prev(after)->width;
}

constexpr std::array<uint8_t, 0x10000> MakeColumnWidths(bool ambiguousWide) {
  std::array<uint8_t, 0x10000> widths{};
  // The counter is wider than 16 bits, since a 16-bit one would wrap from FFFF to 0 and never end
  // the loop.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    widths[u] = static_cast<uint8_t>(Columns(static_cast<WidthClass>(kPlaneZero[u]), ambiguousWide));
  }
  return widths;
}
constexpr std::array<uint8_t, 0x10000> kNarrow = MakeColumnWidths(false);
constexpr std::array<uint8_t, 0x10000> kWide = MakeColumnWidths(true);

}  // namespace

const uint8_t* PlaneZeroColumnWidths(bool ambiguousWide) { return ambiguousWide ? kWide.data() : kNarrow.data(); }

int ColumnWidth(char32_t c, bool ambiguousWide) { return Columns(ClassOf(c), ambiguousWide); }

}  // namespace kamiori
