#include "engine/stream/line_look.h"

#include <array>
#include <memory>
#include <mutex>

#include "engine/measure/measure_widths.h"
#include "engine/unicode/east_asian_width.h"
#include "engine/unicode/line_classes.h"

namespace kamiori {
namespace {

bool IsNarrow(char32_t code) { return ColumnWidth(code, false) != 2; }

std::unique_ptr<std::array<uint16_t, 0x10000>> MakeJoinCells(const Policy& policy) {
  auto cells = std::make_unique<std::array<uint16_t, 0x10000>>();
  const uint8_t* const lines =
      LineClasses(policy.kinsoku == Kinsoku::kJis, true, policy.measure == Measure::kColumns);
  const uint8_t* const widths = PlaneZeroWidths(policy);
  const uint8_t* const cellColumns = PlaneZeroColumnWidths(false);
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const uint8_t line = lines[u];
    uint8_t cls = 0;
    if (cellColumns[u] != 2) cls |= kJoinNarrow;
    if (IsJapaneseLetter(u)) cls |= kJoinJapanese;
    if (EndsSentence(u)) cls |= kJoinSentenceEnd;
    if (line & kLineNarrow) cls |= kJoinWord;
    if (line & (kLineNoStart | kLineRare)) cls |= kJoinNoStart;
    if (line & kLineNoEnd) cls |= kJoinNoEnd;
    if (u == U' ') cls = kJoinNarrow | kJoinSpace;
    if (u == U'\t') cls = kJoinNarrow | kJoinSpace | kJoinTab;
    (*cells)[u] = static_cast<uint16_t>(cls | widths[u] << 8);
  }
  return cells;
}

}  // namespace

// A table for each kinsoku and measure (columns with East Asian Ambiguous
// narrow or wide), made on first use.
const uint16_t* JoinCells(const Policy& policy) {
  static std::array<std::once_flag, 8> made;
  static std::array<std::unique_ptr<std::array<uint16_t, 0x10000>>, 8> tables;
  const size_t measure = policy.measure == Measure::kCp932   ? 0
                         : policy.measure == Measure::kUtf8  ? 1
                         : policy.ambiguousWide              ? 3
                                                             : 2;
  const size_t k = measure * 2 + (policy.kinsoku == Kinsoku::kJis ? 1 : 0);
  std::call_once(made[k], [&] { tables[k] = MakeJoinCells(policy); });
  return tables[k]->data();
}

// Beyond the Basic Multilingual Plane a kanji breaks as one does; the rest
// (emoji, flags) take part in clusters, before which no line is broken here.
uint8_t JoinClassBeyond(char32_t code) {
  uint8_t cls = IsNarrow(code) ? kJoinNarrow : 0;
  if (IsJapaneseLetter(code)) return cls | kJoinJapanese;
  return cls | kJoinNoStart;
}

int32_t LineLookTables::Width(char32_t code) const {
  if (code < 0x10000) return CellWidth(cells[code]);
  if (measure->measure != Measure::kColumns) return measure->measure == Measure::kUtf8 ? 4 : 2;
  return ColumnWidth(code, measure->ambiguousWide);
}

namespace line_look_detail {

int32_t FirstUnit(const char32_t* codes, const uint8_t* classes, const int32_t* widths, uint32_t count,
                  bool phrases) {
  bool boundaries[kUnitLookChars] = {};
  // The phrase model reads the text alone, not the line before it: the
  // first phrase of a line is told by its own characters.
  if (phrases && count > 0) FindPhraseBreaks(codes, count, boundaries);
  int32_t width = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (classes[i] & kJoinSpace) return width;
    if (i > 0 && MayBreakBetween(classes[i - 1], classes[i]) &&
        (!phrases || boundaries[i] || ((classes[i - 1] ^ classes[i]) & kJoinWord))) {
      return width;
    }
    width += widths[i];
  }
  return width;
}

}  // namespace line_look_detail
}  // namespace kamiori
