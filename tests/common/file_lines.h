// What re-breaking a file gives, written down from the window's result
// independently of the engine's policy: a line break at the very start of
// the text is an empty line of its own (the window takes it as the end of a
// line before it), and the break that ends the result's last line is not
// written when that line is empty.
#pragma once

#include <string>

#include "kamiori/reshaper.h"

namespace kamiori::test {

inline std::u16string FileLinesResult(const std::u16string& text, int32_t width) {
  std::u16string result = Reshape(text, width);
  if (text.compare(0, 2, u"\r\n") == 0) result.insert(0, u"\r\n");
  const size_t n = result.size();
  const bool endsWithBreak = n >= 2 && result.compare(n - 2, 2, u"\r\n") == 0;
  if (endsWithBreak && (n == 2 || (n >= 4 && result.compare(n - 4, 4, u"\r\n\r\n") == 0))) result.resize(n - 2);
  return result;
}

}  // namespace kamiori::test
