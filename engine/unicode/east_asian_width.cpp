/*
 * Takes a character to its width class and the class to a number of columns, so what an ambiguous
 * character counts for is settled in one place, Columns. The compiler works out the Basic
 * Multilingual Plane in advance, as a table of classes and two of finished widths; above it the
 * runs are searched at each call.
 */
#include "engine/unicode/east_asian_width.h"

#include <cstdint>

#include "engine/unicode/code_point_runs.h"

namespace kamiori {
namespace {

enum WidthClass : uint8_t { kZeroColumns, kOneColumn, kTwoColumns, kAmbiguousColumns };

using WidthRun = CodePointRun<WidthClass>;

#include "engine/unicode/east_asian_width_data.inc"

constexpr PlaneZeroTable<WidthClass> kPlaneZero = PlaneZeroOf(kWidthRuns);

constexpr int Columns(WidthClass width, bool ambiguousWide) {
  switch (width) {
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

WidthClass ClassOf(char32_t c) {
  // A code point above 0xFFFF would index past the end of the table, so it goes to the search.
  return c <= 0xFFFF ? kPlaneZero[c] : RunValueOf(kWidthRuns, c, kOneColumn);
}

constexpr PlaneZeroTable<uint8_t> MakeColumnWidths(bool ambiguousWide) {
  PlaneZeroTable<uint8_t> widths{};
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = static_cast<uint8_t>(Columns(kPlaneZero[u], ambiguousWide));
  return widths;
}
constexpr PlaneZeroTable<uint8_t> kNarrow = MakeColumnWidths(false);
constexpr PlaneZeroTable<uint8_t> kWide = MakeColumnWidths(true);

}  // namespace

const uint8_t* PlaneZeroColumnWidths(bool ambiguousWide) { return ambiguousWide ? kWide.data() : kNarrow.data(); }

int ColumnWidth(char32_t c, bool ambiguousWide) { return Columns(ClassOf(c), ambiguousWide); }

}  // namespace kamiori
