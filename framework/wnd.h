// CWnd: a window handle and the calls made on it. A window keeps wrappers of
// its child controls, made on first request, so that a pointer to a child
// stays valid for the parent object's whole life.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include "framework/cmd_target.h"
#include "framework/menu.h"

class CFont;

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  explicit CWnd(HWND hWnd) : m_hWnd(hWnd) {}
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }

  // The child with this identifier, as a plain window or as the given
  // control wrapper; null when there is none.
  CWnd* GetDlgItem(int id) { return GetDlgItemAs<CWnd>(id); }
  template <class Control>
  Control* GetDlgItemAs(int id) {
    return ChildAs<Control>(::GetDlgItem(m_hWnd, id));
  }
  // The wrapper of a child window given by handle (null for null).
  CWnd* ChildFromHandle(HWND child) { return ChildAs<CWnd>(child); }

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
  }
  void SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text); }
  int GetWindowText(wchar_t* buffer, int limit) const {
    return ::GetWindowTextW(m_hWnd, buffer, limit);
  }
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  HICON SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                    reinterpret_cast<LPARAM>(icon)));
  }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
  UINT IsDlgButtonChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id);
  }
  BOOL OpenClipboard() { return ::OpenClipboard(m_hWnd); }
  int MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    return ::MessageBoxW(m_hWnd, text, caption, type);
  }
  // The window's system menu; with revert, the system's default menu again.
  CMenu* GetSystemMenu(BOOL revert);
  // Centres the window over its owner when the owner is shown and not
  // minimized, otherwise over the work area of its monitor.
  void CenterWindow();

  HWND m_hWnd = nullptr;

 protected:
  // Hands the message being handled to the window's default processing.
  LRESULT Default();
  virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Default answers, for handlers that add to them.
  void OnSysCommand(UINT id, LPARAM lParam) { (void)id, (void)lParam, Default(); }
  void OnPaint() { Default(); }
  void OnHScroll(UINT code, UINT pos, CWnd* scroller) {
    (void)code, (void)pos, (void)scroller, Default();
  }

  // The message that the window is handling, for Default().
  MSG m_currentMsg = {};

 private:
  template <class Control>
  Control* ChildAs(HWND child) {
    if (!child) return nullptr;
    auto& slot = m_children[{child, std::type_index(typeid(Control))}];
    if (!slot) {
      auto made = std::make_unique<Control>();
      made->m_hWnd = child;
      slot = std::move(made);
    }
    return static_cast<Control*>(slot.get());
  }

  std::map<std::pair<HWND, std::type_index>, std::unique_ptr<CWnd>> m_children;
  CMenu m_systemMenu;
};
