// Text commands, the About box and the help key, as a person uses them.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kamiori/reshaper.h"
#include "kamiori_test.h"
#include "utf.h"

namespace {

const std::string kResult = "一行目の結果、\r\nsecond line (two)\r\n𠮷野家\r\n";

constexpr unsigned WM_SYSCOMMAND = 0x0112;

class CommandTest : public KamioriTest {
 protected:
  // The message box or About box that the main window owns, once it is up.
  std::string WaitPopup() {
    const Fields p = s().Ask({"popup", s().mainWindow, "10000"});
    return p.at(0) == "ok" ? p.at(1) : "";
  }
  std::vector<std::string> TextsOf(const std::string& window) {
    std::vector<std::string> texts;
    const auto lines = s().AskLines({"children", window});
    for (size_t i = 1; i < lines.size(); ++i) texts.push_back(Unescape(lines[i].at(9)));
    return texts;
  }
  bool Gone(const std::string& window) {
    return WaitUntil([&] { return s().Ask({"window", window}).at(0) == "err"; });
  }
  bool MainEnabled() { return s().Must({"window", s().mainWindow}).at(14) == "1"; }
};

std::string XClipboard() {
  const std::string out = std::string(KAMIORI_BUILD_DIR) + "/e2e-artifacts/xclip.txt";
  RunCommand({"bash", "-c", "xclip -o -selection clipboard > '" + out + "'"});
  FILE* f = std::fopen(out.c_str(), "rb");
  std::string text;
  for (int c; f && (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  if (f) std::fclose(f);
  return text;
}

std::string WithoutCr(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

}  // namespace

TEST_F(CommandTest, CopyPutsTheResultOnTheClipboardAndSaysSo) {
  SetText(IDC_EDIT_RESULT, kResult);
  ClickControl(IDC_BUTTON_COPY);
  const std::string box = WaitPopup();
  ASSERT_NE(box, "") << "no message";
  EXPECT_EQ(Unescape(s().Must({"window", box}).at(18)), "Kamiori");
  const auto texts = TextsOf(box);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Copy completed!!"), texts.end());
  EXPECT_FALSE(MainEnabled());
  s().Screenshot("copy-message");

  // Win32 side: the text unit for unit in a zeroed block of 32768 bytes.
  const Fields clip = s().Must({"clip-get"});
  EXPECT_EQ((Fields{clip.at(1), clip.at(2), clip.at(3)}), (Fields{"text", "32768", "1"}));
  EXPECT_EQ(Unescape(clip.at(4)), kResult);
  // X side: the same text, with Wine's LF for CR LF.
  EXPECT_EQ(XClipboard(), WithoutCr(kResult));

  Keys({"Return"});
  EXPECT_TRUE(Gone(box));
  EXPECT_TRUE(MainEnabled());
}

TEST_F(CommandTest, CopyOfAnEmptyResultPlacesAnEmptyText) {
  ClickControl(IDC_BUTTON_COPY);
  const std::string box = WaitPopup();
  ASSERT_NE(box, "");
  const Fields clip = s().Must({"clip-get"});
  EXPECT_EQ((Fields{clip.at(1), clip.at(2), clip.at(3), clip.at(4)}),
            (Fields{"text", "32768", "1", ""}));
  Keys({"Return"});
  EXPECT_TRUE(Gone(box));
}

TEST_F(CommandTest, CopyWhileAnotherProgramHoldsTheClipboardDoesNothing) {
  s().Must({"clip-set", "kept"});
  SetText(IDC_EDIT_RESULT, kResult);
  const std::string sequence = s().Must({"clip-get"}).at(5);
  s().Must({"clip-hold"});
  ClickControl(IDC_BUTTON_COPY);
  // The click has been handled once the button has the focus and a message
  // sent after it has come back.
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_BUTTON_COPY; }));
  Send(s().mainWindow, 0);
  EXPECT_EQ(s().Ask({"popup", s().mainWindow, "500"}).at(0), "err");
  s().Must({"clip-release"});
  const Fields clip = s().Must({"clip-get"});
  EXPECT_EQ(Unescape(clip.at(4)), "kept");
  EXPECT_EQ(clip.at(5), sequence);
}

TEST_F(CommandTest, ResultToSourceAndClearSourceRunNoPass) {
  SetText(IDC_EDIT_SOURCE, "old source");
  SetText(IDC_EDIT_RESULT, kResult);
  ClickControl(IDC_BUTTON_RESULT_TO_SOURCE);
  EXPECT_TRUE(WaitText(IDC_EDIT_SOURCE, kResult));
  Send(s().mainWindow, 0);
  EXPECT_EQ(Text(IDC_EDIT_RESULT), kResult);

  ClickControl(IDC_BUTTON_CLEAR_SOURCE);
  EXPECT_TRUE(WaitText(IDC_EDIT_SOURCE, ""));
  Send(s().mainWindow, 0);
  EXPECT_EQ(Text(IDC_EDIT_RESULT), kResult);

  SetText(IDC_EDIT_SOURCE, "x");
  SetText(IDC_EDIT_RESULT, "");
  ClickControl(IDC_BUTTON_RESULT_TO_SOURCE);  // an empty result empties the source
  EXPECT_TRUE(WaitText(IDC_EDIT_SOURCE, ""));
}

TEST_F(CommandTest, ClickingCopyFromTheSourceBoxCopiesTheFreshResult) {
  const std::string text = "これは新しい本文です。";
  SetText(IDC_EDIT_SOURCE, text);
  ClickControl(IDC_EDIT_SOURCE);
  ASSERT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_SOURCE; }));
  ClickControl(IDC_BUTTON_COPY);
  ASSERT_NE(WaitPopup(), "");
  EXPECT_EQ(Unescape(s().Must({"clip-get"}).at(4)),
            ToUtf8(kamiori::Reshape(ToUtf16(text), 50)));
}

// The ways to close the About box.
enum class AboutClose { kOkButton, kEnter, kEscape, kCloseBox };

void PrintTo(AboutClose way, std::ostream* os) {
  static const char* const kNames[] = {"OkButton", "Enter", "Escape", "CloseBox"};
  *os << kNames[static_cast<int>(way)];
}

class AboutBoxTest : public CommandTest, public ::testing::WithParamInterface<AboutClose> {};

TEST_P(AboutBoxTest, OpensFromTheSystemMenuAndClosesLeavingTheWindowAsItWas) {
  SetText(IDC_EDIT_SOURCE, "source");
  // Wine's own "About Wine" entry shares the mnemonic: go to the last entry.
  Keys({"alt+space"});
  Keys({"Up", "Return"});
  const std::string about = WaitPopup();
  ASSERT_NE(about, "");
  const Fields w = s().Must({"window", about});
  EXPECT_EQ(Unescape(w.at(18)), "バージョン情報 Kamiori");
  const auto texts = TextsOf(about);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1], "Kamiori Version 1.10");
  EXPECT_EQ(texts[3], "OK");
  EXPECT_FALSE(MainEnabled());  // the main window takes no input meanwhile
  if (GetParam() == AboutClose::kOkButton) s().Screenshot("about-box");

  switch (GetParam()) {
    case AboutClose::kOkButton: {
      const auto lines = s().AskLines({"children", about});
      const int x = (std::stoi(w.at(9)) + (std::stoi(lines[4].at(5)) + std::stoi(lines[4].at(7))) / 2);
      const int y = (std::stoi(w.at(10)) + (std::stoi(lines[4].at(6)) + std::stoi(lines[4].at(8))) / 2);
      s().Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
      break;
    }
    case AboutClose::kEnter: Keys({"Return"}); break;
    case AboutClose::kEscape: Keys({"Escape"}); break;
    case AboutClose::kCloseBox:
      s().Xdo({"mousemove", std::to_string(std::stoi(w.at(11)) - 10),
               std::to_string(std::stoi(w.at(10)) - 10), "click", "1"});
      break;
  }
  EXPECT_TRUE(Gone(about));
  EXPECT_TRUE(WaitUntil([&] { return MainEnabled(); }));
  EXPECT_EQ(Text(IDC_EDIT_SOURCE), "source");
  EXPECT_EQ(Text(IDC_EDIT_WIDTH), "50");
  EXPECT_EQ(s().Ask({"wait-exit", s().processId, "0"}).at(0), "err");  // still running
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxTest,
                         ::testing::Values(AboutClose::kOkButton, AboutClose::kEnter,
                                           AboutClose::kEscape, AboutClose::kCloseBox),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(CommandTest, SystemCommandsWithTheAboutIdentifierInTheHighBitsOpenTheAboutBox) {
  for (int id : {0x10, 0x13, 0x1F}) {
    SCOPED_TRACE(id);
    s().Must({"post", s().mainWindow, std::to_string(WM_SYSCOMMAND), std::to_string(id), "0"});
    const std::string about = WaitPopup();
    ASSERT_NE(about, "");
    EXPECT_EQ(Unescape(s().Must({"window", about}).at(18)), "バージョン情報 Kamiori");
    Keys({"Escape"});
    EXPECT_TRUE(Gone(about));
  }
}

// The help key: F1 alone raises the help command ID_HELP, in the main
// window and in the About box, and the application's default help opens the
// system's help viewer on Kamiori.HLP (which does not exist): a window of
// the viewer appears in the desktop. F1 with Shift, Ctrl or Alt raises none.
struct HelpKeyCase {
  const char* name;
  const char* key;  // as xdotool names it
  bool inAboutBox;
  bool helps;
};

void PrintTo(const HelpKeyCase& c, std::ostream* os) { *os << c.name; }

class HelpKeyTest : public CommandTest, public ::testing::WithParamInterface<HelpKeyCase> {
 protected:
  static constexpr int ID_HELP = 0xE146;
  // Help commands sent to the program's windows since the first call.
  int HelpCommands() { return std::stoi(Probe({"commands", std::to_string(ID_HELP)}).at(1)); }
};

TEST_P(HelpKeyTest, RaisesHelpOnlyForThePlainKey) {
  const HelpKeyCase& c = GetParam();
  if (c.inAboutBox) {
    s().Must({"post", s().mainWindow, std::to_string(WM_SYSCOMMAND), std::to_string(IDM_ABOUTBOX), "0"});
    ASSERT_NE(WaitPopup(), "");
  }
  const int before = HelpCommands();
  Keys({c.key});
  if (c.helps) {
    EXPECT_TRUE(WaitUntil([&] { return HelpCommands() == before + 1; })) << HelpCommands();
    EXPECT_TRUE(WaitUntil([&] { return s().Ask({"find-other", s().processId}).at(0) == "ok"; },
                          std::chrono::seconds(15)));
    s().Screenshot(std::string("help-key-") + c.name);
  } else {
    // Keys are handled in order: once a Tab after it has moved the focus
    // from "終了" to the source box, the key under test has been handled.
    ASSERT_EQ(FocusId(), IDCANCEL);
    Keys({"Tab"});
    EXPECT_TRUE(WaitUntil([&] { return FocusId() == IDC_EDIT_SOURCE; }));
    EXPECT_EQ(HelpCommands(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpKeyTest,
    ::testing::Values(HelpKeyCase{"F1", "F1", false, true},
                      HelpKeyCase{"ShiftF1", "shift+F1", false, false},
                      HelpKeyCase{"CtrlF1", "ctrl+F1", false, false},
                      HelpKeyCase{"AltF1", "alt+F1", false, false},
                      HelpKeyCase{"F1InTheAboutBox", "F1", true, true}),
    [](const auto& info) { return std::string(info.param.name); });
