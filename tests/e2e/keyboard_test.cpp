// The keyboard and the ways to close, as a person uses them; and start-up.
#include <string>
#include <vector>

#include "kamiori_test.h"

TEST_F(KamioriTest, TabVisitsTheTabStopsInTemplateOrder) {
  const std::vector<int> order = {IDC_EDIT_SOURCE, IDC_EDIT_RESULT, IDC_SLIDER_WIDTH,
                                  IDC_EDIT_WIDTH, IDC_BUTTON_COPY, IDC_CHECK_SELECTION_ONLY,
                                  IDC_BUTTON_RESULT_TO_SOURCE, IDC_BUTTON_CLEAR_SOURCE, IDCANCEL};
  // The program starts on the last stop of the list, so the first Tab has to wrap round to the
  // source box.
  ASSERT_EQ(FocusId(), IDCANCEL);
  for (int expected : order) {
    Keys({"Tab"});
    // Keys reach the program some time after they are sent, so the focus is polled rather than
    // read once. Each step waits before the next Tab goes out.
    EXPECT_TRUE(WaitUntil([&] { return FocusId() == expected; })) << "expected " << expected;
  }
  // Shift+Tab goes back the same way.
  Keys({"shift+Tab"});
  EXPECT_TRUE(WaitUntil([&] { return FocusId() == IDC_BUTTON_CLEAR_SOURCE; }));
}

class TextBoxTest : public KamioriTest, public ::testing::WithParamInterface<int> {};

// Runs once per text box. The click has to win the focus first, since at start it is on the close
// button and Return there would press it.
TEST_P(TextBoxTest, EnterInsertsALineBreak) {
  const int id = GetParam();
  ClickControl(id);
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == id; }));
  Keys({"a", "Return", "b"});
  EXPECT_TRUE(WaitText(id, "a\r\nb")) << Text(id);
}

INSTANTIATE_TEST_SUITE_P(SourceAndResult, TextBoxTest,
                         ::testing::Values(IDC_EDIT_SOURCE, IDC_EDIT_RESULT));

TEST_F(KamioriTest, EnterOnWidthBoxSliderOrCheckBoxNeitherClosesNorChanges) {
  for (int id : {IDC_EDIT_WIDTH, IDC_SLIDER_WIDTH, IDC_CHECK_SELECTION_ONLY}) {
    SCOPED_TRACE(id);
    ClickControl(id);
    ASSERT_TRUE(WaitUntil([&] { return FocusId() == id; }));
    // The state is taken after the click, because the click itself may toggle the check box or
    // move the slider. Only what Enter does is to be measured.
    const bool checked = Checked(IDC_CHECK_SELECTION_ONLY);
    const int slider = SliderPos();
    const std::string width = Text(IDC_EDIT_WIDTH);
    Keys({"Return"});
    // A harmless key after Enter: once it has arrived, Enter has been handled.
    Keys({"shift"});
    // Here "err" is the wanted answer: the process has not ended within the short wait. Ask is
    // used as in ProgramEnds, which looks for "ok" instead.
    EXPECT_EQ(s().Ask({"wait-exit", s().processId, "300"}).at(0), "err");
    EXPECT_EQ(Checked(IDC_CHECK_SELECTION_ONLY), checked);
    EXPECT_EQ(SliderPos(), slider);
    EXPECT_EQ(Text(IDC_EDIT_WIDTH), width);
  }
}

// Each way of closing ends the process.
enum class CloseBy { kEscape, kCloseButton, kCaptionCloseBox, kSystemMenuClose };

// GoogleTest finds this overload by argument lookup, and the suite below builds its test names
// from it. The names are indexed by the enum's value, so both lists must keep the same order, and
// each name must stay a valid part of a test name.
void PrintTo(CloseBy way, std::ostream* os) {
  static const char* const kNames[] = {"Escape", "CloseButton", "CaptionCloseBox", "SystemMenuClose"};
  *os << kNames[static_cast<int>(way)];
}

class ClosingTest : public KamioriTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(ClosingTest, EndsTheProcess) {
  switch (GetParam()) {
    case CloseBy::kEscape:
      Keys({"Escape"});
      break;
    case CloseBy::kCloseButton:
      ClickControl(IDCANCEL);
      break;
    case CloseBy::kCaptionCloseBox: {
      const Fields w = s().Must({"window", s().mainWindow});
      // The close box sits at the right end of the caption bar.
      const int right = std::stoi(w.at(11)), top = std::stoi(w.at(10));
      // Fields 10 and 11 are the client area's top and right edge, so ten pixels up and left lands
      // in the caption above it: right 500 and top 60 give the point (490, 50).
      s().Xdo({"mousemove", std::to_string(right - 10), std::to_string(top - 10), "click", "1"});
      break;
    }
    case CloseBy::kSystemMenuClose:
      // The first key opens the system menu and the second picks Close by its letter, so their
      // order matters.
      Keys({"alt+space"});
      Keys({"c"});
      break;
  }
  EXPECT_TRUE(ProgramEnds());
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTest,
                         ::testing::Values(CloseBy::kEscape, CloseBy::kCloseButton,
                                           CloseBy::kCaptionCloseBox, CloseBy::kSystemMenuClose),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(KamioriTest, MaximizingLeavesEveryControlInPlace) {
  const auto before = s().AskLines({"children", s().mainWindow});
  Send(s().mainWindow, 0x0112 /*WM_SYSCOMMAND*/, 0xF030 /*SC_MAXIMIZE*/);
  // Without this wait the second list could be read before the window has grown, and the
  // comparison would prove nothing.
  ASSERT_TRUE(WaitUntil([&] { return s().Must({"window", s().mainWindow}).at(16) == "1"; }));
  EXPECT_EQ(s().AskLines({"children", s().mainWindow}), before);
}

TEST_F(KamioriTest, CommandLineArgumentsChangeNothing) {
  const auto plain = s().AskLines({"children", s().mainWindow});
  // This replaces the session and its program, so the plain run's list had to be fetched before
  // it.
  StartProgram({"/width=20", "some", "text", "--help"});
  const auto withArgs = s().AskLines({"children", s().mainWindow});
  // Handles differ between runs; everything else must not.
  auto withoutHandles = [](std::vector<Fields> lines) {
    // Blanks the first field, the window handle, and keeps the rest, so that order, class, text,
    // style and place are still compared.
    for (auto& l : lines)
      if (l.size() > 1) l[0].clear();
    return lines;
  };
  EXPECT_EQ(withoutHandles(withArgs), withoutHandles(plain));
  EXPECT_EQ(FocusId(), IDCANCEL);
  EXPECT_EQ(SliderPos(), 50);
}
