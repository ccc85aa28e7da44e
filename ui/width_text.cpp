/*
 * Scans once from left to right: white space, one optional sign, then digits clamped to the 32-bit
 * range.
 */
#include "ui/width_text.h"

#include <limits>

namespace {

bool IsWhiteSpace(wchar_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The digit's value, or -1.
int DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= 0xFF10 && c <= 0xFF19) return c - 0xFF10;  // full-width digits
  return -1;
}

}  // namespace

int32_t ReadWidthNumber(const wchar_t* text) {
  const wchar_t* p = text;
  while (IsWhiteSpace(*p)) ++p;
  bool negative = false;
  // At most one sign is consumed; in "- 5" the space then ends the number at 0.
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  // Accumulated as a magnitude that stops growing past the 32-bit range.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (int d; (d = DigitValue(*p)) >= 0; ++p) {
    magnitude = magnitude * 10 + d;
    // Clamping at each step keeps the next product near 10 * 2^31, so int64_t cannot overflow.
    if (magnitude > kLimit) magnitude = kLimit;
  }
  if (negative) return static_cast<int32_t>(-magnitude);  // -2^31 at most
  // A positive magnitude of 2^31 has no int32_t form, so 2147483648 gives 2147483647.
  return magnitude > std::numeric_limits<int32_t>::max()
             ? std::numeric_limits<int32_t>::max()
             : static_cast<int32_t>(magnitude);
}
