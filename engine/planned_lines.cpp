/*
 * Supplies tables of widths indexed by UTF-16 unit, so that measuring a character below 0x10000 is
 * one lookup. Skip tables are derived from the plain ones, with 0 for the units that must not be
 * passed over. Tables built here are function-local statics: the first request makes one, later
 * calls share it, and the pointer stays valid until the program ends.
 */
#include "engine/planned_lines.h"

#include <array>

namespace kamiori {
namespace {

std::array<uint8_t, 0x10000> MakeCp932Widths() {
  std::array<uint8_t, 0x10000> widths{};
  // The counter is wider than 16 bits because a char16_t would wrap after 0xFFFF and never end the
  // loop.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = static_cast<uint8_t>(UnitByteWidth(static_cast<char16_t>(u)));
  return widths;
}

// UTF-8 lengths by range: 0x7F gives 1, 0x7FF gives 2 and 0x800 gives 3.
std::array<uint8_t, 0x10000> MakeUtf8Widths() {
  std::array<uint8_t, 0x10000> widths{};
  // A lone surrogate is written as three bytes too.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) widths[u] = u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
  return widths;
}

// The widths of a measure, but none for the units that are not passed over:
// CR, LF, the surrogates, and in columns those the cluster rules concern.
std::array<uint8_t, 0x10000> MakeSkipWidths(const Policy& policy) {
  std::array<uint8_t, 0x10000> widths{};
  const uint8_t* const measured = PlaneZeroWidths(policy);
  const uint8_t* const classes = policy.measure == Measure::kColumns ? LineClasses(true) : nullptr;
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const bool passed = u != '\r' && u != '\n' && (u < 0xD800 || u > 0xDFFF) && !(classes && (classes[u] & kLineRare));
    // A unit whose measured width is 0 reads the same as an excluded one.
    widths[u] = passed ? measured[u] : 0;
  }
  return widths;
}

Policy MeasuredBy(Measure measure, bool ambiguousWide) {
  Policy policy;
  policy.measure = measure;
  policy.ambiguousWide = ambiguousWide;
  return policy;
}

}  // namespace

const uint8_t* PlaneZeroSkipWidths(const Policy& policy) {
  switch (policy.measure) {
    case Measure::kUtf8: {
      static const std::array<uint8_t, 0x10000> widths = MakeSkipWidths(MeasuredBy(Measure::kUtf8, false));
      return widths.data();
    }
    case Measure::kColumns:
      if (policy.ambiguousWide) {
        // Built from fixed values, not from the caller's policy: a static is initialized once, so
        // each ambiguousWide setting needs a table of its own.
        static const std::array<uint8_t, 0x10000> wide = MakeSkipWidths(MeasuredBy(Measure::kColumns, true));
        return wide.data();
      } else {
        static const std::array<uint8_t, 0x10000> narrow = MakeSkipWidths(MeasuredBy(Measure::kColumns, false));
        return narrow.data();
      }
    case Measure::kCp932:
      break;
  }
  static const std::array<uint8_t, 0x10000> widths = MakeSkipWidths(MeasuredBy(Measure::kCp932, false));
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
  // Reached by leaving the switch, as kCp932 does.
  static const std::array<uint8_t, 0x10000> widths = MakeCp932Widths();
  return widths.data();
}

}  // namespace kamiori
