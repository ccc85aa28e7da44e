/*
 * Reshapes the working text from the cursor into out, wholly if the clamped range is empty (start
 * 5, end 3) or the width invalid.
 */
#include <algorithm>
#include <string_view>

#include "engine/reshaper.h"
#include "engine/work_text.h"
#include "engine/work_text_internal.h"

void ReshapeSelection(char16_t* out, int32_t start, int32_t end) {
  const std::u16string_view text = WorkTextFromCursor();
  const int32_t size = static_cast<int32_t>(text.size());
  const int32_t clampedEnd = std::clamp(end, 0, size);
  if (clampedEnd <= std::clamp(start, 0, size) || !kamiori::IsValidWidth(WorkWidth())) {
    ReshapeAll(out);
    return;
  }
  // The text after the range is copied to out too, so this comes before the cut below.
  const size_t written = kamiori::ReshapeRange(text, WorkWidth(), start, end, out);
  out[written] = u'\0';
  // The working text ends at the range, and the cursor stands there.
  g_pCursor[clampedEnd] = u'\0';
  g_pCursor += clampedEnd;
}
