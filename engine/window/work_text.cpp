#include "kamiori/work_text.h"

#include <algorithm>
#include <string_view>

#include "kamiori/reshaper.h"

char16_t g_workText[WORK_TEXT_UNITS];
char16_t* g_pCursor = nullptr;
int32_t g_width = 0;
int32_t* g_pWidth = nullptr;

namespace {

constexpr char16_t* kWorkTextEnd = g_workText + WORK_TEXT_UNITS;

// The working text from the cursor to its zero (empty before the first reset).
std::u16string_view WorkTextFromCursor() {
  if (g_pCursor == nullptr) return {};
  const char16_t* zero = std::find(static_cast<const char16_t*>(g_pCursor),
                                   static_cast<const char16_t*>(kWorkTextEnd), u'\0');
  return {g_pCursor, static_cast<size_t>(zero - g_pCursor)};
}

// The width as the reshapers read it, through g_pWidth.
int32_t WorkWidth() {
  return g_pWidth != nullptr ? *g_pWidth : 0;
}

}  // namespace

int32_t ResetWorkText() {
  std::fill(g_workText, kWorkTextEnd, u'\0');
  g_pCursor = g_workText;
  g_pWidth = &g_width;
  return RESHAPE_OK;
}

int32_t LoadWorkText(const char16_t* text, int32_t width) {
  g_width = width;
  g_pWidth = &g_width;
  if (!kamiori::IsValidWidth(width)) return RESHAPE_BAD_WIDTH;
  if (g_pCursor == nullptr) g_pCursor = g_workText;
  // Room for the text and its zero from the cursor on; a longer text is cut.
  char16_t* out = g_pCursor;
  char16_t* const last = kWorkTextEnd - 1;
  while (out != last && *text != u'\0') *out++ = *text++;
  *out = u'\0';
  return RESHAPE_OK;
}

int32_t ReshapeAll(char16_t* result) {
  const std::u16string_view text = WorkTextFromCursor();
  size_t written = 0;
  // A refused width left the text unloaded; it gives the empty result.
  if (kamiori::IsValidWidth(WorkWidth())) {
    written = kamiori::Reshape(text, WorkWidth(), result);
  }
  result[written] = u'\0';
  if (g_pCursor != nullptr) g_pCursor += text.size();
  return RESHAPE_OK;
}

void ReshapeSelection(char16_t* out, int32_t start, int32_t end) {
  const std::u16string_view text = WorkTextFromCursor();
  const kamiori::ClampedRange range = kamiori::ClampRange(start, end, text.size());
  if (range.Empty() || !kamiori::IsValidWidth(WorkWidth())) {
    ReshapeAll(out);
    return;
  }
  const size_t written = kamiori::ReshapeRange(text, WorkWidth(), start, end, out);
  out[written] = u'\0';
  // The working text ends at the range, and the cursor stands there.
  const size_t rangeEnd = static_cast<size_t>(range.end);
  g_pCursor[rangeEnd] = u'\0';
  g_pCursor += rangeEnd;
}
