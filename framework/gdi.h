// GDI wrappers: CFont owns its font; CPaintDC paints a window between its
// construction and its destruction.
#pragma once

#include <windows.h>

class CWnd;

class CFont {
 public:
  CFont() = default;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;
  ~CFont() { DeleteObject(); }

  BOOL CreateFont(int height, int width, int escapement, int orientation,
                  int weight, BYTE italic, BYTE underline, BYTE strikeOut,
                  BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                  BYTE quality, BYTE pitchAndFamily, const wchar_t* face);
  // Releases the font, if one is held.
  BOOL DeleteObject();

  HFONT m_hObject = nullptr;
};

class CPaintDC {
 public:
  explicit CPaintDC(CWnd* window);
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  ~CPaintDC();

  HDC GetSafeHdc() const { return m_hDC; }
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

  HDC m_hDC = nullptr;

 private:
  HWND m_hWnd;
  PAINTSTRUCT m_ps;
};
