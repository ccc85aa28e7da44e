/*
 * Runs a modal dialog whose object is tied to its window through DWLP_USER: DoModal passes the
 * object along, WM_INITDIALOG stores it, and later messages find it there until WM_NCDESTROY
 * clears it. A message goes to the message tables first, then, if it is a command, to the
 * application; what stays unhandled returns FALSE so that the system's default runs.
 */
#include "framework/dialog.h"

#include "framework/win_app.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CDialog::DoModal() {
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  // Without a parent the main window owns the dialog, unless it is this dialog or its window is
  // gone; then the owner stays null.
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    if (main && main != this && ::IsWindow(main->m_hWnd)) owner = main->m_hWnd;
  }
  CWinApp* app = AfxGetApp();
  return ::DialogBoxParamW(app ? app->m_hInstance : ::GetModuleHandleW(nullptr),
                           MAKEINTRESOURCEW(m_templateId), owner, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::OnOK() {
  UpdateData(TRUE);
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// DefDlgProcW calls the dialog procedure again with the same message. The mark left in
// m_pDefaulting lets HandleMessage recognize that call and return FALSE; otherwise a handler that
// calls this would run again without end. The outer mark is put back because default processing
// may nest.
LRESULT CDialog::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG handedOn = {m_hWnd, message, wParam, lParam, 0, {}};
  const MSG* outer = m_pDefaulting;
  m_pDefaulting = &handedOn;
  const LRESULT result = ::DefDlgProcW(m_hWnd, message, wParam, lParam);
  m_pDefaulting = outer;
  return result;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CDialog*>(lParam);
    ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
    return self->InitDialog(hWnd);
  }
  auto* self = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
  // Messages such as WM_SETFONT come before WM_INITDIALOG, when no object is stored yet.
  if (!self) return FALSE;
  return self->HandleMessage(message, wParam, lParam);
}

BOOL CDialog::InitDialog(HWND hWnd) {
  // Set before OnInitDialog, whose overrides may need the window handle.
  m_hWnd = hWnd;
  RECT before;
  ::GetWindowRect(hWnd, &before);
  const BOOL result = OnInitDialog();
  // A dialog that OnInitDialog did not move is centred, unless its template
  // asks for a position of its own.
  RECT after;
  ::GetWindowRect(hWnd, &after);
  const LONG style = ::GetWindowLongW(hWnd, GWL_STYLE);
  if (before.left == after.left && before.top == after.top &&
      !(style & (WS_CHILD | DS_ABSALIGN | DS_CENTERMOUSE)))
    CenterWindow();
  return result;
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pDefaulting && m_pDefaulting->message == message &&
      m_pDefaulting->wParam == wParam && m_pDefaulting->lParam == lParam) {
    // Cleared at once, so an equal message sent during the default processing reaches its handler
    // again.
    m_pDefaulting = nullptr;  // the system's own processing runs now
    return FALSE;
  }

  // Handlers can cause nested messages, so the outer one is kept here and put back afterwards.
  const MSG outer = m_currentMsg;
  m_currentMsg = {m_hWnd, message, wParam, lParam, 0, {}};
  LRESULT result = 0;
  bool handled = DispatchMessageEntry(message, wParam, lParam, &result);
  if (!handled && message == WM_COMMAND) {
    // Commands that the window leaves alone go on to the application.
    CWinApp* app = AfxGetApp();
    handled = app && app->OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
  }
  if (!handled && message == WM_HELP) {
    OnHelpKey();
    handled = true;
    result = TRUE;
  }
  m_currentMsg = outer;

  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
      app->m_pMainWnd = nullptr;
      ::PostQuitMessage(0);
    }
    m_hWnd = nullptr;
    return FALSE;
  }
  if (!handled) return FALSE;
  switch (message) {
    // Messages whose answer is the dialog procedure's own result.
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: case WM_COMPAREITEM: case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return static_cast<INT_PTR>(result);
    // Other answers go through DWLP_MSGRESULT; TRUE only says that the message was handled.
    default:
      ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
      return TRUE;
  }
}

// F1 without Shift, Ctrl or Alt asks the application's main window for help
// with the command ID_HELP, which command routing takes to the application.
void CDialog::OnHelpKey() {
  // A negative state means the key is down.
  if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 ||
      ::GetKeyState(VK_MENU) < 0)
    return;
  CWnd* main = AfxGetMainWnd();
  HWND target = main && main->m_hWnd ? main->m_hWnd : m_hWnd;
  ::SendMessageW(target, WM_COMMAND, ID_HELP, 0);
}
