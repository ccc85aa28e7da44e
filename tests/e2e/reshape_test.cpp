// Reshape passes as a person triggers them: leaving the source box, the
// slider (mouse and keys), the width box, the selection-only box. Expected
// results come from the same engine, built for this machine.
#include <string>
#include <vector>

#include "kamiori/reshaper.h"
#include "kamiori_test.h"
#include "utf.h"

namespace {

const std::string kText =
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。"
    "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。\r\n"
    "The quick brown fox jumps over the lazy dog, again and again (twice).\r\n"
    "半角ｶﾀｶﾅと全角カタカナ、そして記号（括弧）も混ぜる。最後の行";

std::string Reshaped(const std::string& text, int width) {
  return ToUtf8(kamiori::Reshape(ToUtf16(text), width));
}

std::string ReshapedRange(const std::string& text, int width, int start, int end) {
  return ToUtf8(kamiori::ReshapeRange(ToUtf16(text), width, start, end));
}

constexpr unsigned WM_HSCROLL = 0x0114, EM_SETSEL = 0x00B1, TBM_GETTICPOS = 0x040F;

class ReshapeTest : public KamioriTest {
 protected:
  // Puts the text in the source box and runs the first pass by leaving it.
  void SourceWithPass(const std::string& text) {
    SetText(IDC_EDIT_SOURCE, text);
    ClickControl(IDC_EDIT_SOURCE);
    ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_SOURCE; }));
    Keys({"Tab"});
    ASSERT_TRUE(WaitText(IDC_EDIT_RESULT, Reshaped(text, 50)));
  }
  // The same WM_NULL round trip that every earlier input has gone through.
  void Settle() { Send(s().mainWindow, 0); }
};

}  // namespace

TEST_F(ReshapeTest, PastedTextIsReshapedAtFiftyWhenTheFocusLeavesTheSourceBox) {
  s().Must({"clip-set", Escape(kText)});
  ClickControl(IDC_EDIT_SOURCE);
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_SOURCE; }));
  Keys({"ctrl+v"});
  ASSERT_TRUE(WaitText(IDC_EDIT_SOURCE, kText));
  Keys({"End", "x"});  // more editing: still no pass
  ASSERT_TRUE(WaitText(IDC_EDIT_SOURCE, kText + "x"));
  EXPECT_EQ(Text(IDC_EDIT_RESULT), "");
  Keys({"Tab"});
  EXPECT_TRUE(WaitText(IDC_EDIT_RESULT, Reshaped(kText + "x", 50))) << Text(IDC_EDIT_RESULT);
  EXPECT_EQ(Text(IDC_EDIT_WIDTH), "50");
}

TEST_F(ReshapeTest, EmptySourceGivesEmptyResult) {
  SetText(IDC_EDIT_RESULT, "stale");
  ClickControl(IDC_EDIT_SOURCE);
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_SOURCE; }));
  Keys({"Tab"});
  EXPECT_TRUE(WaitText(IDC_EDIT_RESULT, ""));
}

TEST_F(ReshapeTest, DraggingTheThumbReshapesAtEveryStepAndOnRelease) {
  SourceWithPass(kText);
  const std::string slider = Control(IDC_SLIDER_WIDTH);
  const Fields sliderWindow = s().Must({"window", slider});
  const int left = std::stoi(sliderWindow.at(9)), top = std::stoi(sliderWindow.at(10));
  // Ticks stand at the values 2..99: tick i at value i + 2.
  auto xOf = [&](int value) { return left + static_cast<int>(Send(slider, TBM_GETTICPOS, value - 2)); };
  const int thumbY = top + 12;  // the thumb's band at the top of the control
  int x = xOf(50);
  s().Xdo({"mousemove", std::to_string(x), std::to_string(thumbY), "mousedown", "1"});
  for (int value : {40, 30, 20, 10}) {
    // Aim at the value's tick, then walk pixel by pixel onto the value.
    x = xOf(value);
    s().Xdo({"mousemove", std::to_string(x), std::to_string(thumbY)});
    for (int step = 0; step < 12; ++step) {
      int pos = 0;
      WaitUntil([&] { pos = SliderPos(); return Text(IDC_EDIT_WIDTH) == std::to_string(pos); });
      if (pos == value) break;
      x += pos > value ? -1 : 1;
      s().Xdo({"mousemove", std::to_string(x), std::to_string(thumbY)});
    }
    // Every position the thumb reaches has had its pass.
    EXPECT_TRUE(WaitUntil([&] {
      return SliderPos() == value && Text(IDC_EDIT_WIDTH) == std::to_string(value) &&
             Text(IDC_EDIT_RESULT) == Reshaped(kText, value);
    })) << "while dragging to " << value << ": slider at " << SliderPos();
  }
  s().Xdo({"mouseup", "1"});
  EXPECT_TRUE(WaitUntil([&] { return Send(slider, 0) == 0 && FocusId() == IDC_SLIDER_WIDTH; }));
  EXPECT_EQ(SliderPos(), 10);
  EXPECT_EQ(Text(IDC_EDIT_WIDTH), "10");
  EXPECT_EQ(Text(IDC_EDIT_RESULT), Reshaped(kText, 10));
}

TEST_F(ReshapeTest, ArrowKeysOnTheSliderReshape) {
  SourceWithPass(kText);
  Keys({"Tab"});  // from the result box to the slider
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_SLIDER_WIDTH; }));
  Keys({"Left", "Left", "Left"});
  EXPECT_TRUE(WaitUntil([&] { return SliderPos() == 47; }));
  EXPECT_TRUE(WaitText(IDC_EDIT_RESULT, Reshaped(kText, 47)));
  EXPECT_EQ(Text(IDC_EDIT_WIDTH), "47");
  Keys({"Home"});
  EXPECT_TRUE(WaitText(IDC_EDIT_RESULT, Reshaped(kText, 1)));
  EXPECT_EQ(Text(IDC_EDIT_WIDTH), "1");
}

// The width box: what is typed or pasted, where the slider goes at once,
// what the box shows then, and what it shows after the focus leaves it,
// when a pass runs at the slider's width.
struct WidthCase {
  const char* name;
  std::vector<std::string> typed;  // xdotool keys after emptying the box
  const char* pasted;              // or text pasted into the emptied box
  int sliderWhileEditing;
  const char* boxWhileEditing;
  const char* boxAfterLeaving;
  int passWidth;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class WidthBoxTest : public ReshapeTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthBoxTest, SliderFollowsTheBoxAndLeavingRunsThePass) {
  const WidthCase& c = GetParam();
  SourceWithPass(kText);
  const std::string before = Text(IDC_EDIT_RESULT);
  ClickControl(IDC_EDIT_WIDTH);
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_WIDTH; }));
  Keys({"End", "BackSpace", "BackSpace", "BackSpace"});
  ASSERT_TRUE(WaitText(IDC_EDIT_WIDTH, ""));
  EXPECT_TRUE(WaitUntil([&] { return SliderPos() == 1; }));
  if (c.pasted) {
    s().Must({"clip-set", Escape(c.pasted)});
    Keys({"ctrl+v"});
  } else if (!c.typed.empty()) {
    Keys(c.typed);
  }
  EXPECT_TRUE(WaitText(IDC_EDIT_WIDTH, c.boxWhileEditing)) << Text(IDC_EDIT_WIDTH);
  EXPECT_TRUE(WaitUntil([&] { return SliderPos() == c.sliderWhileEditing; })) << SliderPos();
  EXPECT_EQ(Text(IDC_EDIT_RESULT), before);  // moving the slider ran no pass
  Keys({"Tab"});
  EXPECT_TRUE(WaitText(IDC_EDIT_WIDTH, c.boxAfterLeaving)) << Text(IDC_EDIT_WIDTH);
  EXPECT_TRUE(WaitText(IDC_EDIT_RESULT, Reshaped(kText, c.passWidth)));
  EXPECT_EQ(SliderPos(), c.passWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidthBoxTest,
    ::testing::Values(
        WidthCase{"Typed250", {"2", "5", "0"}, nullptr, 100, "100", "100", 100},
        WidthCase{"Emptied", {}, nullptr, 1, "", "1", 1},
        WidthCase{"Zero", {"0"}, nullptr, 1, "0", "1", 1},
        WidthCase{"LeadingZeros", {"0", "0", "7"}, nullptr, 7, "007", "7", 7},
        WidthCase{"DigitsThenLetters", {}, "12abc", 12, "12abc", "12", 12},
        WidthCase{"LeadingSpaces", {}, "   30", 30, "   30", "30", 30},
        WidthCase{"Negative", {}, "-5", 1, "-5", "1", 1},
        WidthCase{"FullWidthDigits", {}, "５０", 50, "５０", "50", 50},
        WidthCase{"TwentyNines", {}, "99999999999999999999", 100, "100", "100", 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReshapeTest, TypingTwoFiveZeroMovesTheSliderDigitByDigit) {
  ClickControl(IDC_EDIT_WIDTH);
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_WIDTH; }));
  Keys({"End", "BackSpace", "BackSpace"});
  ASSERT_TRUE(WaitText(IDC_EDIT_WIDTH, ""));
  const std::vector<std::pair<std::string, int>> steps = {{"2", 2}, {"5", 25}, {"0", 100}};
  for (const auto& [key, slider] : steps) {
    Keys({key});
    EXPECT_TRUE(WaitUntil([&, slider = slider] { return SliderPos() == slider; })) << key;
  }
  EXPECT_EQ(Text(IDC_EDIT_WIDTH), "100");
}

// Selection mode: a selection of the source box is re-broken alone, also
// after the box has lost the focus; without one, the whole text.
TEST_F(ReshapeTest, SelectionModeReshapesOnlyTheSelection) {
  SourceWithPass(kText);
  const int start = 8, end = 60;
  Keys({"shift+Tab"});  // back into the source box
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_SOURCE; }));
  Send(Control(IDC_EDIT_SOURCE), EM_SETSEL, start, end);
  ClickControl(IDC_CHECK_SELECTION_ONLY);  // from the source box: two passes
  ASSERT_TRUE(WaitUntil([&] { return Checked(IDC_CHECK_SELECTION_ONLY); }));
  EXPECT_TRUE(WaitText(IDC_EDIT_RESULT, ReshapedRange(kText, 50, start, end))) << Text(IDC_EDIT_RESULT);
  EXPECT_EQ(Probe({"sel", std::to_string(IDC_EDIT_SOURCE)}),
            (Fields{"ok", std::to_string(start), std::to_string(end)}));
  s().Screenshot("selection-mode");

  ClickControl(IDC_CHECK_SELECTION_ONLY);
  ASSERT_TRUE(WaitUntil([&] { return !Checked(IDC_CHECK_SELECTION_ONLY); }));
  EXPECT_TRUE(WaitText(IDC_EDIT_RESULT, Reshaped(kText, 50)));
}

TEST_F(ReshapeTest, SelectionModeWithOnlyACaretReshapesTheWholeText) {
  SourceWithPass(kText);
  SetText(IDC_EDIT_RESULT, "");
  Send(Control(IDC_EDIT_SOURCE), EM_SETSEL, 5, 5);
  ClickControl(IDC_CHECK_SELECTION_ONLY);
  ASSERT_TRUE(WaitUntil([&] { return Checked(IDC_CHECK_SELECTION_ONLY); }));
  EXPECT_TRUE(WaitText(IDC_EDIT_RESULT, Reshaped(kText, 50)));
}

TEST_F(ReshapeTest, FortyThousandUnitsAtWidthOneComeOutWhole) {
  std::string text;
  while (ToUtf16(text).size() < 40000) text += "長い文章、";
  SetText(IDC_EDIT_SOURCE, text);
  ASSERT_EQ(ToUtf16(Text(IDC_EDIT_SOURCE)).size(), ToUtf16(text).size());
  ClickControl(IDC_EDIT_WIDTH);
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_WIDTH; }));
  Keys({"End", "BackSpace", "BackSpace", "1", "Tab"});
  const std::string expected = Reshaped(text, 1);
  ASSERT_TRUE(WaitUntil([&] { return Text(IDC_EDIT_RESULT) == expected; }, std::chrono::seconds(30)));
  EXPECT_GT(ToUtf16(expected).size(), 100000u);

  ClickControl(IDC_BUTTON_COPY);
  ASSERT_EQ(s().Must({"popup", s().mainWindow, "10000"}).at(0), "ok");
  Keys({"Return"});
  const Fields clip = s().Must({"clip-get"});
  EXPECT_EQ(Unescape(clip.at(4)), expected);
}
