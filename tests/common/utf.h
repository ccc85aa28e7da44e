// UTF-8 (the form of case files and of the driver's wire) to code points and
// to UTF-16 (the engine's units), and back.
#pragma once

#include <string>

std::u32string ToUtf32(const std::string& utf8);
std::u16string ToUtf16(const std::string& utf8);
// Appends one code point, as a surrogate pair beyond the BMP.
void AppendCodePoint(std::u16string& out, char32_t cp);
std::string ToUtf8(const std::u16string& utf16);
