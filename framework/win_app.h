// CWinApp: the one application object of the process. Its constructor
// registers it; the entry code (AfxWinMain) finds it and calls InitInstance.
#pragma once

#include "framework/cmd_target.h"

class CWnd;

// The help command that F1 raises.
constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
 public:
  // appName: null takes the executable's file name without extension.
  explicit CWinApp(const wchar_t* appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  // Runs the message loop until WM_QUIT; gives ExitInstance's result.
  virtual int Run();
  virtual int ExitInstance() { return m_exitCode; }

  HICON LoadIcon(UINT id) const;
  void OnHelp();

  HINSTANCE m_hInstance = nullptr;
  CWnd* m_pMainWnd = nullptr;
  const wchar_t* m_pszAppName = nullptr;
  const wchar_t* m_pszHelpFilePath = nullptr;

 protected:
  int m_exitCode = 0;

 private:
  friend int AfxWinMain(HINSTANCE instance, int showCommand);
  void InitFromEntry(HINSTANCE instance);

  wchar_t m_appName[MAX_PATH] = {};
  wchar_t m_helpPath[MAX_PATH] = {};
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The framework's entry code, called from the program's wWinMain.
int AfxWinMain(HINSTANCE instance, int showCommand);

// Embedded ActiveX controls are not supported: no dialog of this framework's
// programs holds one, so there is nothing to enable.
inline void AfxEnableControlContainer() {}
