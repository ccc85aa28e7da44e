// CDialog: a modal dialog run from a template resource. The dialog
// procedure hands each message to the class's message table; what no entry
// answers gets the system's default dialog processing.
#pragma once

#include "framework/wnd.h"

// Handed to DoDataExchange; no control of this program is bound to a member.
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

class CDialog : public CWnd {
 public:
  // parent: the owner; without one the application's main window owns the
  // dialog while it is a window.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr)
      : m_templateId(templateId), m_pParentWnd(parent) {}

  // Creates the dialog and runs it until EndDialog; gives EndDialog's
  // result, or -1 when the dialog cannot be created.
  virtual INT_PTR DoModal();
  void EndDialog(int result) { ::EndDialog(m_hWnd, result); }

 protected:
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange* dx) { (void)dx; }
  virtual void OnOK();
  virtual void OnCancel();
  BOOL UpdateData(BOOL saveAndValidate);

  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

 private:
  static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL InitDialog(HWND hWnd);
  void OnHelpKey();

  UINT m_templateId;
  CWnd* m_pParentWnd;
  // DefDlgProcW calls the dialog procedure again with the message that
  // Default() hands on; that one call must fall through to the system.
  const MSG* m_pDefaulting = nullptr;
};
