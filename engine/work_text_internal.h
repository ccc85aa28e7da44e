// Helpers shared by the fixed-buffer entry points.
#pragma once

#include <cstdint>
#include <string_view>

// The working text from the cursor to its zero (empty before the first reset).
std::u16string_view WorkTextFromCursor();

// The width as the reshapers read it, through g_pWidth.
int32_t WorkWidth();
