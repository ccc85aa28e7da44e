// Texts longer than an edit control's default limit (30,000 units in Wine,
// 32,767 in Windows), pasted and typed into the two boxes as a person does,
// and the passes over them.
#include <chrono>
#include <fstream>
#include <string>

#include "kamiori/reshaper.h"
#include "kamiori_test.h"
#include "utf.h"

namespace {

constexpr unsigned EM_SETSEL = 0x00B1;
constexpr auto kLongWait = std::chrono::seconds(60);

// Exactly `units` UTF-16 units of Japanese and Latin text in lines ended by
// CR LF, with a character beyond the BMP (two units) on every line.
std::string LongText(size_t units) {
  const std::u16string line =
      ToUtf16("吾輩は猫である。名前はまだ無い。The quick brown fox (twice), 𠮷野家の牛丼、\r\n");
  std::u16string text;
  while (text.size() + line.size() <= units) text += line;
  text.append(units - text.size(), u'あ');
  return ToUtf8(text);
}

size_t Units(const std::string& utf8) { return ToUtf16(utf8).size(); }

class LongTextTest : public KamioriTest {
 protected:
  // Puts the text on the X clipboard as another X program would (xclip
  // serves it until the display ends), with LF line breaks, which Wine
  // reads as CR LF; waits until Wine's clipboard has it.
  void CopyInAnotherProgram(const std::string& text) {
    std::string lf;
    for (char c : text)
      if (c != '\r') lf += c;
    const std::string path = std::string(KAMIORI_BUILD_DIR) + "/e2e-artifacts/long-text.txt";
    std::ofstream(path, std::ios::binary) << lf;
    ASSERT_EQ(RunCommand({"xclip", "-selection", "clipboard", "-i", path}), 0);
    ASSERT_TRUE(WaitUntil([&] {
      const Fields clip = s().Ask({"clip-get"});  // busy while Wine takes the text in
      return clip.at(0) == "ok" && clip.at(1) == "text" && Unescape(clip.at(4)) == text;
    }));
  }
  void Focus(int id) {
    ClickControl(id);
    ASSERT_TRUE(WaitUntil([&] { return FocusId() == id; }));
  }
  bool WaitLongText(int id, const std::string& expected) {
    return WaitUntil([&] { return Text(id) == expected; }, kLongWait);
  }
};

class LongTextBoxTest : public LongTextTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(LongTextBoxTest, PastingFortyThousandUnitsKeepsEveryOne) {
  const int id = GetParam();
  const std::string text = LongText(40000);
  CopyInAnotherProgram(text);
  Focus(id);
  Keys({"ctrl+v"});
  EXPECT_TRUE(WaitLongText(id, text)) << Units(Text(id)) << " units arrived";
}

TEST_P(LongTextBoxTest, TypingAtTheEndOfThirtyFiveThousandUnitsAddsTheCharacter) {
  const int id = GetParam();
  const std::string text = LongText(35000);
  SetText(id, text);
  Focus(id);
  Keys({"ctrl+End", "x"});
  EXPECT_TRUE(WaitLongText(id, text + "x")) << Units(Text(id)) << " units in the box";
}

INSTANTIATE_TEST_SUITE_P(Boxes, LongTextBoxTest, ::testing::Values(IDC_EDIT_SOURCE, IDC_EDIT_RESULT),
                         [](const auto& info) {
                           return std::string(info.param == IDC_EDIT_SOURCE ? "Source" : "Result");
                         });

TEST_F(LongTextTest, PastedLongTextIsReshapedWholeAlsoInSelectionMode) {
  const std::string text = LongText(40000);
  CopyInAnotherProgram(text);
  Focus(IDC_EDIT_SOURCE);
  Keys({"ctrl+v"});
  ASSERT_TRUE(WaitLongText(IDC_EDIT_SOURCE, text)) << Units(Text(IDC_EDIT_SOURCE));

  Keys({"Tab"});
  const std::string whole = ToUtf8(kamiori::Reshape(ToUtf16(text), 50));
  ASSERT_GT(Units(whole), 40000u);
  EXPECT_TRUE(WaitLongText(IDC_EDIT_RESULT, whole)) << Units(Text(IDC_EDIT_RESULT)) << " units";
  s().Screenshot("long-text");

  // A selection that lies wholly beyond the first 32,767 units.
  const int start = 33001, end = 38999;
  Send(Control(IDC_EDIT_SOURCE), EM_SETSEL, start, end);
  ClickControl(IDC_CHECK_SELECTION_ONLY);
  ASSERT_TRUE(WaitUntil([&] { return Checked(IDC_CHECK_SELECTION_ONLY); }));
  const std::string selected = ToUtf8(kamiori::ReshapeRange(ToUtf16(text), 50, start, end));
  EXPECT_TRUE(WaitLongText(IDC_EDIT_RESULT, selected)) << Units(Text(IDC_EDIT_RESULT)) << " units";
}
