/*
 * Sizes the buffer from the reported length plus a terminator, then trims it to the units copied.
 */
#include "ui/box_text.h"

std::u16string ReadWholeText(const CWnd& box) {
  const int length = box.GetWindowTextLength();
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int copied = box.GetWindowText(AsWide(text.data()), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}
