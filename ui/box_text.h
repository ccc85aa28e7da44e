// Text of the window's boxes as engine units. The engine's units are
// char16_t; Win32's wide text on Windows is the same 16-bit UTF-16, and this
// is the one place where the two are converted.
#pragma once

#include <string>

#include "framework/wnd.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t),
              "Win32 wide text must be UTF-16 units");

inline wchar_t* AsWide(char16_t* units) { return reinterpret_cast<wchar_t*>(units); }
inline const wchar_t* AsWide(const char16_t* units) {
  return reinterpret_cast<const wchar_t*>(units);
}

// The box's whole text, however long.
std::u16string ReadWholeText(const CWnd& box);
