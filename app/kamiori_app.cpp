#include "app/kamiori_app.h"

#include <commctrl.h>

#include "ui/kamiori_dlg.h"

CKamioriApp theApp;

BEGIN_MESSAGE_MAP(CKamioriApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

// The main window's modal run is the program's whole working life; FALSE
// then tells the framework to skip its message loop and end the process.
BOOL CKamioriApp::InitInstance() {
  INITCOMMONCONTROLSEX InitCtrls;
  InitCtrls.dwSize = sizeof(InitCtrls);
  InitCtrls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&InitCtrls);

  CWinApp::InitInstance();
  AfxEnableControlContainer();

  CKamioriDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  return FALSE;
}
