/*
 * Ties a font handle and a paint session to the lifetimes of their wrapper objects.
 */
#include "framework/gdi.h"

#include "framework/wnd.h"

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation,
                       int weight, BYTE italic, BYTE underline, BYTE strikeOut,
                       BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const wchar_t* face) {
  m_hObject = ::CreateFontW(height, width, escapement, orientation, weight,
                            italic, underline, strikeOut, charSet, outPrecision,
                            clipPrecision, quality, pitchAndFamily, face);
  return m_hObject != nullptr;
}

BOOL CFont::DeleteObject() {
  if (!m_hObject) return FALSE;
  const BOOL deleted = ::DeleteObject(m_hObject);
  // Cleared even when deletion fails, so a second call, such as the destructor's after an explicit
  // one, returns FALSE without reusing the handle.
  m_hObject = nullptr;
  return deleted;
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->m_hWnd) {
  m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

// EndPaint needs the same window and PAINTSTRUCT that BeginPaint was given.
CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
