// CString, as far as the program needs it: text loaded from the string
// resources.
#pragma once

#include <windows.h>

#include <string>

class CString {
 public:
  // Loads string resource `id` of the program; false when there is none.
  BOOL LoadString(UINT id);
  bool IsEmpty() const { return m_text.empty(); }
  operator const wchar_t*() const { return m_text.c_str(); }

 private:
  std::wstring m_text;
};
