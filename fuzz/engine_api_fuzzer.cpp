// The reshaping core against the fixed-buffer API of the window, and the
// core's promise that nothing is lost, changed or reordered.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kamiori/reshaper.h"
#include "kamiori/work_text.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kamiori::fuzz::FuzzInput input(data, size);
  const int32_t width = input.Width();
  // The remainder lies in 0 to 299 and the text may be shorter, so reversed selections and ones
  // past the text's end are tried too.
  const int32_t start = input.Word() % 300;
  const int32_t end = input.Word() % 300;
  std::u16string text = input.Text();
  // LoadWorkText takes a C string, so the text ends before its first NUL; the cap leaves room for
  // the terminator. Without a NUL, find gives npos and the cap decides.
  text = text.substr(0, std::min(text.find(u'\0'), size_t{WORK_TEXT_UNITS - 1}));

  const std::u16string whole = kamiori::Reshape(text, width);
  if (kamiori::fuzz::WithoutLineBreaks(whole) != kamiori::fuzz::WithoutLineBreaks(text)) std::abort();

  // The buffer outlives a run, so it is zeroed before each use; units left from a longer result
  // could otherwise follow a shorter one.
  static std::vector<char16_t> result(RESULT_UNITS);
  std::fill(result.begin(), result.end(), u'\0');
  ResetWorkText();
  if (LoadWorkText(text.c_str(), width) != RESHAPE_OK) std::abort();
  ReshapeAll(result.data());
  if (std::u16string(result.data()) != whole.substr(0, whole.find(u'\0'))) std::abort();

  const std::u16string range = kamiori::ReshapeRange(text, width, start, end);
  if (kamiori::fuzz::WithoutLineBreaks(range) != kamiori::fuzz::WithoutLineBreaks(text)) std::abort();
  std::fill(result.begin(), result.end(), u'\0');
  ResetWorkText();
  LoadWorkText(text.c_str(), width);
  ReshapeSelection(result.data(), start, end);
  if (std::u16string(result.data()) != range.substr(0, range.find(u'\0'))) std::abort();
  return 0;
}
