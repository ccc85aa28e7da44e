#include "framework/win_app.h"

#include <cwchar>

#include "framework/wnd.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(const wchar_t* appName) : m_pszAppName(appName) {
  g_pApp = this;
}

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

void CWinApp::InitFromEntry(HINSTANCE instance) {
  m_hInstance = instance;
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(instance, path, MAX_PATH);
  // The help file is the executable's name with the extension .HLP.
  std::wcscpy(m_helpPath, path);
  wchar_t* dot = std::wcsrchr(m_helpPath, L'.');
  if (dot && dot - m_helpPath + 5 < MAX_PATH) std::wcscpy(dot, L".HLP");
  m_pszHelpFilePath = m_helpPath;
  if (!m_pszAppName) {
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    std::wcscpy(m_appName, slash ? slash + 1 : path);
    wchar_t* ext = std::wcsrchr(m_appName, L'.');
    if (ext) *ext = 0;
    m_pszAppName = m_appName;
  }
}

int CWinApp::Run() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  m_exitCode = static_cast<int>(msg.wParam);
  return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT id) const {
  return ::LoadIconW(m_hInstance, MAKEINTRESOURCEW(id));
}

// The default help: the help file named after the executable, opened on its
// contents page by the system's help viewer.
void CWinApp::OnHelp() {
  HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  ::WinHelpW(owner, m_pszHelpFilePath, HELP_FINDER, 0);
}

int AfxWinMain(HINSTANCE instance, int showCommand) {
  (void)showCommand;
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->InitFromEntry(instance);
  // FALSE from InitInstance: no message loop, straight to the exit.
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
