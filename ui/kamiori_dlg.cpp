#include "ui/kamiori_dlg.h"

#include "app/about_dlg.h"
#include "app/kamiori_app.h"
#include "res/resource.h"
#include "ui/icon_origin.h"

CFont g_font;

CKamioriDlg::CKamioriDlg(CWnd* parent) : CDialog(IDD_MAIN_DIALOG, parent) {
  m_hIcon = theApp.LoadIcon(IDR_MAINICON);
}

void CKamioriDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

BEGIN_MESSAGE_MAP(CKamioriDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(IDC_BUTTON_COPY, OnBnClickedCopy)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_SLIDER_WIDTH, OnNMReleasedcaptureSlider)
  ON_EN_CHANGE(IDC_EDIT_WIDTH, OnEnChangeWidth)
  ON_EN_CHANGE(IDC_EDIT_SOURCE, OnEnChangeSource)
  ON_EN_KILLFOCUS(IDC_EDIT_SOURCE, OnEnKillfocusSource)
  ON_WM_HSCROLL()
  ON_EN_KILLFOCUS(IDC_EDIT_WIDTH, OnEnKillfocusWidth)
  ON_BN_CLICKED(IDC_CHECK_SELECTION_ONLY, OnBnClickedSelectionOnly)
  ON_BN_CLICKED(IDC_BUTTON_RESULT_TO_SOURCE, OnBnClickedResultToSource)
  ON_BN_CLICKED(IDC_BUTTON_CLEAR_SOURCE, OnBnClickedClearSource)
END_MESSAGE_MAP()

BOOL CKamioriDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // The About entry goes at the end of the system menu.
  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (pSysMenu != nullptr) {
    CString strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    if (!strAboutMenu.IsEmpty()) {
      pSysMenu->AppendMenu(MF_SEPARATOR);
      pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
    }
  }

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  m_pEditSource = GetDlgItemAs<CEdit>(IDC_EDIT_SOURCE);
  m_pEditResult = GetDlgItemAs<CEdit>(IDC_EDIT_RESULT);
  m_pEditWidth = GetDlgItemAs<CEdit>(IDC_EDIT_WIDTH);
  m_pSlider = GetDlgItemAs<CSliderCtrl>(IDC_SLIDER_WIDTH);

  // Its EN_CHANGE puts the slider at 50 while the range is still 0..100.
  m_pEditWidth->SetWindowText(L"50");

  CSliderCtrl* slider = GetDlgItemAs<CSliderCtrl>(IDC_SLIDER_WIDTH);
  slider->SetRange(1, 100, FALSE);
  slider->SetPos(50);

  m_pFont = &g_font;
  m_pFont->DeleteObject();
  m_pFont->CreateFont(12, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
                      SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DRAFT_QUALITY, DEFAULT_PITCH,
                      L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF");  // ＭＳ ゴシック
  m_pEditSource->SetFont(m_pFont, TRUE);
  m_pEditResult->SetFont(m_pFont, TRUE);

  // An edit control's default limit (30,000 units in Wine, 32,767 in
  // Windows) silently cuts what is typed or pasted; the passes and commands
  // handle texts of any length.
  m_pEditSource->SetLimitText(0);
  m_pEditResult->SetLimitText(0);

  return TRUE;  // the focus goes to the first tab stop, "終了"
}

void CKamioriDlg::OnSysCommand(UINT id, LPARAM lParam) {
  // The low four bits of a system command are the system's own.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else {
    CDialog::OnSysCommand(id, lParam);
  }
}

// Minimized, the window shows the application icon centred in its client
// area; otherwise it paints as any dialog.
void CKamioriDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  const int cxIcon = GetSystemMetrics(SM_CXICON);
  const int cyIcon = GetSystemMetrics(SM_CYICON);
  RECT rect;
  GetClientRect(&rect);
  const int x = IconOrigin(rect.right - rect.left, cxIcon);
  const int y = IconOrigin(rect.bottom - rect.top, cyIcon);
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CKamioriDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
