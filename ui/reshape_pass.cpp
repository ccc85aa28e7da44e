// Reshape passes and the width controls of the main window.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "kamiori/reshaper.h"
#include "kamiori/work_text.h"
#include "res/resource.h"
#include "ui/box_text.h"
#include "ui/kamiori_dlg.h"
#include "ui/width_text.h"

namespace {
constexpr int kWidthTextUnits = 256;
}

void CKamioriDlg::OnEnKillfocusSource() { RunReshape(); }

void CKamioriDlg::OnEnChangeSource() {}

void CKamioriDlg::OnHScroll(UINT code, UINT pos, CWnd* scroller) {
  RunReshape();
  CDialog::OnHScroll(code, pos, scroller);
}

void CKamioriDlg::OnNMReleasedcaptureSlider(NMHDR* header, LRESULT* result) {
  (void)header;
  RunReshape();
  *result = 0;
}

// Typing moves the slider at once; a number above 100 becomes "100".
void CKamioriDlg::OnEnChangeWidth() {
  CSliderCtrl* slider = GetDlgItemAs<CSliderCtrl>(IDC_SLIDER_WIDTH);
  wchar_t str[kWidthTextUnits] = {};
  m_pEditWidth->GetWindowText(str, kWidthTextUnits);
  int32_t v = ReadWidthNumber(str);
  if (v > 100) {
    v = 100;
    std::wcscpy(str, L"100");
    m_pEditWidth->SetWindowText(str);  // runs this handler once more
  }
  slider->SetPos(v);  // below 1 the slider stops at 1
}

// Leaving the box: a number below 1 becomes "1", then a pass runs.
void CKamioriDlg::OnEnKillfocusWidth() {
  CSliderCtrl* slider = GetDlgItemAs<CSliderCtrl>(IDC_SLIDER_WIDTH);
  wchar_t str[kWidthTextUnits] = {};
  m_pEditWidth->GetWindowText(str, kWidthTextUnits);
  int32_t v = ReadWidthNumber(str);
  if (v <= 0) {
    v = 1;
    std::wcscpy(str, L"1");
    m_pEditWidth->SetWindowText(str);
  }
  slider->SetPos(v);
  RunReshape();
}

void CKamioriDlg::OnBnClickedSelectionOnly() { RunReshape(); }

void CKamioriDlg::RunReshape() {
  if (IsDlgButtonChecked(IDC_CHECK_SELECTION_ONLY))
    ReshapeSelected();
  else
    ReshapeWhole();
}

int CKamioriDlg::ShowSliderWidth() {
  const int pos = m_pSlider->GetPos();
  char sizestr2[kWidthTextUnits];
  std::snprintf(sizestr2, sizeof sizestr2, "%d", pos);
  std::setlocale(LC_CTYPE, "jpn");
  wchar_t sizestr[kWidthTextUnits] = {};
  std::mbstowcs(sizestr, sizestr2, kWidthTextUnits);
  m_pEditWidth->SetWindowText(sizestr);  // its EN_CHANGE finds the same width
  return pos;
}

void CKamioriDlg::ReshapeWhole() { ReshapeSource(false, 0, 0); }

void CKamioriDlg::ReshapeSelected() {
  int nTStart = 0, nTEnd = 0;
  m_pEditSource->GetSel(nTStart, nTEnd);  // before the width box is touched
  if (nTEnd - nTStart <= 0) {
    ReshapeWhole();
    return;
  }
  ReshapeSource(true, nTStart, nTEnd);
}

// Texts that fit the working text go through it; longer ones through the
// reshaper directly, so that no text is ever cut.
void CKamioriDlg::ReshapeSource(bool selected, int nTStart, int nTEnd) {
  const int pos = ShowSliderWidth();
  if (m_pEditSource->GetWindowTextLength() < WORK_TEXT_UNITS) {
    char16_t str1[WORK_TEXT_UNITS];
    char16_t str2[RESULT_UNITS] = {};
    m_pEditSource->GetWindowText(AsWide(str1), WORK_TEXT_UNITS);
    ResetWorkText();
    LoadWorkText(str1, pos);
    if (selected) {
      ReshapeSelection(str2, nTStart, nTEnd);
    } else {
      ReshapeAll(str2);
    }
    m_pEditResult->SetWindowText(AsWide(str2));
  } else {
    const std::u16string text = ReadWholeText(*m_pEditSource);
    const std::u16string result = selected ? kamiori::ReshapeRange(text, pos, nTStart, nTEnd)
                                           : kamiori::Reshape(text, pos);
    m_pEditResult->SetWindowText(AsWide(result.c_str()));
  }
}
