// The main window: source box, result box, width box and slider, the
// selection-only check box and the command buttons.
#pragma once

#include "framework/framework.h"

class CKamioriDlg : public CDialog {
 public:
  explicit CKamioriDlg(CWnd* parent = nullptr);
  ~CKamioriDlg() override = default;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  // System menu and minimized window.
  void OnSysCommand(UINT id, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();

  // Text commands.
  void OnBnClickedCopy();
  void OnBnClickedOk();
  void OnBnClickedResultToSource();
  void OnBnClickedClearSource();

  // Reshape triggers and the width.
  void OnNMReleasedcaptureSlider(NMHDR* header, LRESULT* result);
  void OnEnChangeWidth();
  void OnEnChangeSource();
  void OnEnKillfocusSource();
  void OnHScroll(UINT code, UINT pos, CWnd* scroller);
  void OnEnKillfocusWidth();
  void OnBnClickedSelectionOnly();

  DECLARE_MESSAGE_MAP()

 private:
  void RunReshape();
  void ReshapeWhole();
  void ReshapeSelected();
  // Writes the slider's position into the width box; gives the position.
  int ShowSliderWidth();
  // One pass over the whole source text, or over units [start, end) of it.
  void ReshapeSource(bool selected, int nTStart, int nTEnd);

  HICON m_hIcon;
  CEdit* m_pEditSource = nullptr;
  CEdit* m_pEditResult = nullptr;
  CEdit* m_pEditWidth = nullptr;
  CFont* m_pFont = nullptr;
  CSliderCtrl* m_pSlider = nullptr;
};

// The font of the two text boxes; outlives the window.
extern CFont g_font;
