// Character classes of UTF-16 units by their code page 932 form.
#pragma once

#include <cstdint>

// Both the question asked of ClassifyChar (the kind) and its answer.
enum : int32_t {
  CLASS_NONE = 0,
  CLASS_DOUBLE_BYTE = 1,
  CLASS_CLOSING_MARK = 2,
  CLASS_LINE_BREAK = 3,
};

// Kind 1: is the unit double-byte? Kind 2: is it one of 、 。 ） (a
// double-byte unit that is no mark answers CLASS_DOUBLE_BYTE)? Kind 3: is it
// a carriage return? Any other kind answers CLASS_NONE.
int32_t ClassifyChar(char16_t unit, int32_t kind);
