// The one reader of the generated property tables (tools/common/unicode_runs.h
// writes them): runs of code points first .. last of one value, sorted, with
// every code point in one. The Basic Multilingual Plane, where nearly every
// character of a text lies, becomes a table that the compiler fills; the
// planes above are found by a search of the runs.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace kamiori {

template <typename Value>
struct CodePointRun {
  uint32_t first;
  uint32_t last;
  Value value;
};

// A table of one entry for every unit of the Basic Multilingual Plane.
template <typename Value>
using PlaneZeroTable = std::array<Value, 0x10000>;

template <typename Value, size_t kRuns>
constexpr PlaneZeroTable<Value> PlaneZeroOf(const CodePointRun<Value> (&runs)[kRuns]) {
  PlaneZeroTable<Value> plane{};
  for (const CodePointRun<Value>& run : runs) {
    for (uint32_t c = run.first; c <= run.last && c <= 0xFFFF; ++c) plane[c] = run.value;
  }
  return plane;
}

// The value of c by a search of the runs; `before` for a code point before
// the first run.
template <typename Value, size_t kRuns>
Value RunValueOf(const CodePointRun<Value> (&runs)[kRuns], char32_t c, Value before) {
  const auto after = std::upper_bound(std::begin(runs), std::end(runs), c,
                                      [](char32_t value, const CodePointRun<Value>& run) { return value < run.first; });
  return after == std::begin(runs) ? before : std::prev(after)->value;
}

}  // namespace kamiori
