// The working text's state and the fixed-buffer entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kamiori/work_text.h"

namespace {

// A result buffer with guard units behind RESULT_UNITS that must stay
// untouched.
struct GuardedResult {
  // Extra units allocated past RESULT_UNITS, so a result that overruns by up to 64 units lands in
  // owned memory and shows up as a changed '#' instead of corrupting the heap.
  static constexpr int kGuard = 64;
  std::vector<char16_t> units = std::vector<char16_t>(RESULT_UNITS + kGuard, u'\0');
  // Only the tail gets '#'; the front stays zero, so Text() on a buffer nobody wrote to is empty.
  GuardedResult() { std::fill(units.begin() + RESULT_UNITS, units.end(), u'#'); }
  char16_t* data() { return units.data(); }
  bool GuardIntact() const {
    return std::all_of(units.begin() + RESULT_UNITS, units.end(), [](char16_t u) { return u == u'#'; });
  }
  std::u16string Text() const { return units.data(); }
};

bool WorkTextIsZeroFrom(size_t from) {
  return std::all_of(g_workText + from, g_workText + WORK_TEXT_UNITS, [](char16_t u) { return u == 0; });
}

// The text is loaded at full length first, so that the check for zeros covers units that really
// held something; with a short text most of them would be zero anyway.
TEST(WorkText, ResetClearsEverythingAndKeepsTheWidth) {
  ResetWorkText();
  const std::u16string full(WORK_TEXT_UNITS - 1, u'x');
  ASSERT_EQ(LoadWorkText(full.c_str(), 7), RESHAPE_OK);
  EXPECT_EQ(ResetWorkText(), RESHAPE_OK);
  EXPECT_TRUE(WorkTextIsZeroFrom(0));
  EXPECT_EQ(g_pCursor, g_workText);
  EXPECT_EQ(g_pWidth, &g_width);
  EXPECT_EQ(g_width, 7);
}

TEST(WorkText, WidthsAtAndBeyondTheLimits) {
  struct Row { int32_t width; int32_t result; };
  for (const Row& r : {Row{1, RESHAPE_OK}, Row{16383, RESHAPE_OK}, Row{0, RESHAPE_BAD_WIDTH},
                       Row{-1, RESHAPE_BAD_WIDTH}, Row{16384, RESHAPE_BAD_WIDTH},
                       Row{INT32_MIN, RESHAPE_BAD_WIDTH}}) {
    ResetWorkText();
    EXPECT_EQ(LoadWorkText(u"あ", r.width), r.result) << r.width;
    EXPECT_EQ(g_width, r.width) << "the width is stored even when refused";
    GuardedResult result;
    EXPECT_EQ(ReshapeAll(result.data()), RESHAPE_OK);
    // A refused width also leaves the working text empty, so ReshapeAll still returns RESHAPE_OK
    // but has nothing to give.
    EXPECT_EQ(result.Text(), r.result == RESHAPE_OK ? u"あ\r\n" : u"") << r.width;
  }
}

TEST(WorkText, FullTextFillsTheBufferAndLongerTextIsCut) {
  ResetWorkText();
  const std::u16string full(WORK_TEXT_UNITS - 1, u'x');
  ASSERT_EQ(LoadWorkText(full.c_str(), 50), RESHAPE_OK);
  EXPECT_EQ(g_workText[WORK_TEXT_UNITS - 2], u'x');
  EXPECT_EQ(g_workText[WORK_TEXT_UNITS - 1], u'\0');

  ResetWorkText();
  // 100 units too many: the load still succeeds and keeps the first WORK_TEXT_UNITS - 1, which
  // leaves the last unit for the zero.
  const std::u16string longer(WORK_TEXT_UNITS + 100, u'y');
  ASSERT_EQ(LoadWorkText(longer.c_str(), 50), RESHAPE_OK);
  EXPECT_EQ(std::u16string(g_workText), std::u16string(WORK_TEXT_UNITS - 1, u'y'));
}

TEST(WorkText, EmptyTextGivesOnlyTheZero) {
  ResetWorkText();
  ASSERT_EQ(LoadWorkText(u"", 10), RESHAPE_OK);
  GuardedResult result;
  // A mark that must be overwritten; the buffer starts zeroed, so without it the check would pass
  // even if nothing were written.
  result.data()[0] = u'?';
  ReshapeAll(result.data());
  EXPECT_EQ(result.data()[0], u'\0');
}

TEST(WorkText, ReshapeAllLeavesTheCursorOnTheZeroAndASecondCallGivesNothing) {
  ResetWorkText();
  LoadWorkText(u"abcdef", 4);
  GuardedResult first, second;
  ReshapeAll(first.data());
  EXPECT_EQ(first.Text(), u"abcd\r\nef\r\n");
  // Six units were loaded, so the cursor stands on the zero at index 6; the second call starts
  // there and finds the end at once.
  EXPECT_EQ(g_pCursor, g_workText + 6);
  ReshapeAll(second.data());
  EXPECT_EQ(second.Text(), u"");
}

// The worst case of the fixed buffers: a full working text at width 1 makes
// three units of each unit, which must fit and be whole.
TEST(WorkText, WorstCaseResultsFitTheirBuffers) {
  const std::u16string full(WORK_TEXT_UNITS - 1, u'あ');
  ResetWorkText();
  LoadWorkText(full.c_str(), 1);
  GuardedResult all;
  ReshapeAll(all.data());
  EXPECT_EQ(all.Text().size(), 3u * full.size());
  EXPECT_TRUE(all.GuardIntact());

  // The call above left the cursor at the end, so the text has to be reset and loaded again.
  ResetWorkText();
  LoadWorkText(full.c_str(), 1);
  GuardedResult selection;
  ReshapeSelection(selection.data(), 0, WORK_TEXT_UNITS - 1);
  // The two extra units are the CR LF put before the selection, here even though the selection
  // starts at 0 and no text precedes it.
  EXPECT_EQ(selection.Text().size(), 2 + 3u * full.size());
  EXPECT_TRUE(selection.GuardIntact());
}

TEST(WorkText, SelectionCutsTheWorkingTextAtTheRangeEnd) {
  ResetWorkText();
  LoadWorkText(u"abcdefgh", 2);
  GuardedResult result;
  // The range is units 2 to 4, "cde", broken at width 2 into "cd" and "e", with a CR LF before it
  // and after each line. "fgh" still follows in the result, although the working text now ends at
  // index 5.
  ReshapeSelection(result.data(), 2, 5);
  EXPECT_EQ(result.Text(), u"ab\r\ncd\r\ne\r\nfgh");
  EXPECT_EQ(g_workText[5], u'\0');
  EXPECT_EQ(g_pCursor, g_workText + 5);
}

TEST(WorkText, ReshapersBeforeAnyResetGiveTheEmptyResult) {
  // A fresh process state: no reset, no load.
  g_pCursor = nullptr;
  // Both pointers are cleared by hand because earlier tests in this process may have set them. The
  // other tests begin with ResetWorkText, which sets them again, so the nulls do not reach them.
  g_pWidth = nullptr;
  GuardedResult all, selection;
  all.data()[0] = selection.data()[0] = u'?';
  ReshapeAll(all.data());
  ReshapeSelection(selection.data(), 0, 3);
  EXPECT_EQ(all.data()[0], u'\0');
  EXPECT_EQ(selection.data()[0], u'\0');
}

}  // namespace
