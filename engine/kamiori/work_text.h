// The working text: the engine's process-wide state and its fixed-buffer
// entry points, used by the window's reshape passes. They are a thin layer
// over Reshaper.
#pragma once

#include <cstdint>

#include "kamiori/classify.h"

enum : int32_t {
  RESHAPE_OK = 1,
  RESHAPE_BAD_WIDTH = 3,  // the width lies outside 1..16383; nothing loaded
};

// Units of g_workText, its terminating zero included.
constexpr int32_t WORK_TEXT_UNITS = 16384;

// Units that a result buffer of ReshapeAll or ReshapeSelection needs for any
// working text: a character per line at width 1 makes three units of each
// unit, and the selection adds a CR LF and the zero.
constexpr int32_t RESULT_UNITS = 3 * WORK_TEXT_UNITS;

extern char16_t g_workText[WORK_TEXT_UNITS];
extern char16_t* g_pCursor;
extern int32_t g_width;
extern int32_t* g_pWidth;

// Clears the working text, rewinds the cursor and points g_pWidth at
// g_width (whose value is kept). Gives RESHAPE_OK.
int32_t ResetWorkText();

// Stores the width, then, when it lies in 1..16383, copies the
// zero-terminated text to the cursor. A text longer than the room left is cut
// there. Gives RESHAPE_OK or RESHAPE_BAD_WIDTH.
int32_t LoadWorkText(const char16_t* text, int32_t width);

// Re-breaks the working text from the cursor to its zero into `result`, which
// has room for three units per unit of text and one more (RESULT_UNITS always
// do), ends it with a zero and leaves the cursor on the text's zero. Gives
// RESHAPE_OK.
int32_t ReshapeAll(char16_t* result);

// Re-breaks units [start, end) of the working text into `out` (RESULT_UNITS
// units) and keeps the text before and after the range. The range is clamped
// to the working text; when it is empty after clamping, the whole text is
// re-broken. The working text is cut at the range's end and the cursor left
// there.
void ReshapeSelection(char16_t* out, int32_t start, int32_t end);
