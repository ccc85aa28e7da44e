#include "framework/resource_string.h"

BOOL CString::LoadString(UINT id) {
  // With a zero length LoadStringW gives a read-only pointer to the text.
  const wchar_t* text = nullptr;
  const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id,
                                   reinterpret_cast<wchar_t*>(&text), 0);
  m_text.assign(text ? text : L"", length > 0 ? length : 0);
  return length > 0;
}
