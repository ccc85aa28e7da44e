// Reading the width box: the number at the start of its text, read the way
// wcstol reads base 10, with the full-width digits counted as digits.
#pragma once

#include <cstdint>

// Skips leading white space, takes an optional sign, then the digits up to
// the first unit that is none. No digits there gives 0; a value beyond a
// signed 32-bit integer gives its largest (or, negative, smallest) value.
int32_t ReadWidthNumber(const wchar_t* text);
