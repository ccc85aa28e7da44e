// The copy, result-to-source, clear-source and IDOK commands.
#include <algorithm>
#include <string>

#include "ui/box_text.h"
#include "ui/kamiori_dlg.h"

namespace {
constexpr SIZE_T kMinClipboardBytes = 32768;
}

// The block is filled before the clipboard is touched, so a copy that
// cannot get its memory leaves the clipboard as it was; the message says
// only what has happened.
void CKamioriDlg::OnBnClickedCopy() {
  const int length = m_pEditResult->GetWindowTextLength();
  const SIZE_T bytes = std::max<SIZE_T>(
      kMinClipboardBytes, (static_cast<SIZE_T>(length) + 1) * sizeof(wchar_t));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (!block) return;
  auto* buf = static_cast<wchar_t*>(GlobalLock(block));
  if (!buf) {
    GlobalFree(block);
    return;
  }
  m_pEditResult->GetWindowText(buf, length + 1);
  GlobalUnlock(block);

  if (!OpenClipboard()) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  if (!placed) GlobalFree(block);  // the clipboard took nothing
  CloseClipboard();
  if (placed) MessageBox(L"Copy completed!!", L"Kamiori", MB_ICONINFORMATION);
}

// Enter on a control that does not take it raises IDOK: it must not close
// the window.
void CKamioriDlg::OnBnClickedOk() {}

void CKamioriDlg::OnBnClickedResultToSource() {
  const std::u16string str = ReadWholeText(*m_pEditResult);
  m_pEditSource->SetWindowText(AsWide(str.c_str()));
}

void CKamioriDlg::OnBnClickedClearSource() { m_pEditSource->SetWindowText(L""); }
