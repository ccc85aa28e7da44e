// CMenu: a menu handle, not owned (the system menu belongs to its window).
#pragma once

#include <windows.h>

class CMenu {
 public:
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr) {
    return ::AppendMenuW(m_hMenu, flags, id, text);
  }
  HMENU m_hMenu = nullptr;
};
