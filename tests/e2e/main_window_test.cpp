// The main window right after start: template, controls, initial state,
// resources. Read from the executable's resources and from the live window.
#include <string>
#include <vector>

#include "kamiori_test.h"

namespace {

// One expected control. Place and size are in dialog units, the style is the complete 32-bit
// value, and an id of -1 marks a label that the program does not address.
struct ControlRow {
  int id;
  const char* windowClass;
  const char* text;
  unsigned style;
  int x, y, cx, cy;
};

// Scale above the slider: "0", "50" and "100" spaced with ASCII and
// ideographic spaces.
std::string Scale() {
  const std::string sp = " ", id = "\u3000";
  auto rep = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // The text is compared character for character, so the order of the runs counts as well as their
  // length. Before "50" stand 15 ASCII and 29 ideographic spaces, after it 15 and 28.
  return "0" + rep(sp, 3) + rep(id, 1) + rep(sp, 5) + rep(id, 7) + rep(sp, 1) + rep(id, 4) +
         rep(sp, 4) + rep(id, 17) + rep(sp, 2) + "50" + rep(sp, 2) + rep(id, 5) + rep(sp, 2) +
         rep(id, 20) + rep(sp, 3) + rep(id, 1) + rep(sp, 6) + rep(id, 2) + rep(sp, 2) + "100";
}

const std::vector<ControlRow>& MainControls() {
  // The table keeps only a pointer to this string's characters. It therefore has to be static too,
  // and be built before the rows.
  static const std::string scale = Scale();
  // The rows stand in template order, which is also the tab order. The tests match them by index,
  // so a control added to or moved in the dialog must be added or moved here at the same place.
  static const std::vector<ControlRow> rows = {
      {IDCANCEL, "Button", "終了", 0x50010000, 304, 2, 50, 16},
      {IDC_EDIT_SOURCE, "Edit", "", 0x50A11004, 4, 22, 358, 120},
      {IDC_EDIT_RESULT, "Edit", "", 0x50A11004, 4, 203, 359, 152},
      {-1, "Static", "折り返しバイト数", 0x50820201, 274, 145, 51, 13},
      {IDC_SLIDER_WIDTH, "msctls_trackbar32", "", 0x50010101, 0, 173, 358, 30},
      {-1, "Static", scale.c_str(), 0x50020000, 6, 160, 353, 9},
      {IDC_EDIT_WIDTH, "Edit", "", 0x50812080, 328, 146, 25, 12},
      {IDC_BUTTON_COPY, "Button", "クリップボードにコピー", 0x50010000, 207, 145, 60, 14},
      {-1, "Static", "整形前テキスト", 0x50820201, 6, 5, 53, 11},
      {-1, "Static", "整形後テキスト", 0x50820201, 5, 147, 51, 11},
      {IDC_CHECK_SELECTION_ONLY, "Button", "選択範囲のみ整形する", 0x50010003, 63, 147, 74, 10},
      {IDC_BUTTON_RESULT_TO_SOURCE, "Button", "整形後 → 整形前", 0x50010000, 143, 145, 58, 14},
      {IDC_BUTTON_CLEAR_SOURCE, "Button", "整形前テキストクリア", 0x50010000, 70, 3, 60, 14},
  };
  return rows;
}

// Base 16 also accepts a leading "0x", so "0x50000003" and "50000003" give the same number.
unsigned Hex(const std::string& s) { return static_cast<unsigned>(std::stoul(s, nullptr, 16)); }

// Window class names are case-insensitive in Windows, so a control reported as "button" has to
// match "Button". The casts matter: tolower is undefined for negative char values.
bool SameClass(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

TEST_F(KamioriTest, MainWindowTemplateHasItsStylesFontAndThirteenControlsInTabOrder) {
  // The template is read from the executable, so this test checks what was built in, independently
  // of what the running dialog made of it.
  const auto lines = s().AskLines({"template", Escape(s().windowsExePath()), std::to_string(IDD_MAIN_DIALOG)});
  const Fields& h = lines.at(0);
  // count, version, help id, exstyle, style, x, y, cx, cy, menu, class, title, font
  EXPECT_EQ(h.at(1), "13");
  EXPECT_EQ(h.at(2), "1");
  EXPECT_EQ(h.at(3), "0");
  EXPECT_EQ(Hex(h.at(4)), 0x00040100u);
  EXPECT_EQ(Hex(h.at(5)), 0x90CF0040u);
  EXPECT_EQ((Fields{h.at(6), h.at(7), h.at(8), h.at(9)}), (Fields{"0", "0", "366", "357"}));
  EXPECT_EQ(h.at(10), "");
  EXPECT_EQ(h.at(11), "");
  EXPECT_EQ(h.at(12), "Kamiori");
  EXPECT_EQ((Fields{h.at(13), h.at(14), h.at(15), h.at(16), h.at(17)}),
            (Fields{"9", "0", "0", "1", "MS UI Gothic"}));
  // Stops here on a mismatch, because the loop reads lines[i + 1] unchecked and would run past the
  // end of a shorter list.
  ASSERT_EQ(lines.size(), 1 + MainControls().size());
  for (size_t i = 0; i < MainControls().size(); ++i) {
    const ControlRow& want = MainControls()[i];
    const Fields& got = lines[i + 1];
    SCOPED_TRACE("control #" + std::to_string(i + 1));
    EXPECT_EQ(std::stoi(got.at(0)), want.id);
    EXPECT_TRUE(SameClass(got.at(1), want.windowClass)) << got.at(1);
    EXPECT_EQ(Unescape(got.at(2)), want.text);
    EXPECT_EQ(Hex(got.at(3)), want.style);
    EXPECT_EQ(Hex(got.at(4)), 0u);  // extended style
    EXPECT_EQ(got.at(5), "0");      // help id
    // Comparing the four numbers as one list shows the whole rectangle in a failure message, not
    // just the first wrong value.
    EXPECT_EQ((Fields{got.at(6), got.at(7), got.at(8), got.at(9)}),
              (Fields{std::to_string(want.x), std::to_string(want.y), std::to_string(want.cx),
                      std::to_string(want.cy)}));
    EXPECT_EQ(got.at(10), "0");  // no creation data
  }
}

TEST_F(KamioriTest, LiveControlsMatchTheTemplateInOrderClassTextStyleAndPlace) {
  const auto children = s().AskLines({"children", s().mainWindow});
  ASSERT_EQ(children.size(), 1 + MainControls().size());
  for (size_t i = 0; i < MainControls().size(); ++i) {
    const ControlRow& want = MainControls()[i];
    const Fields& got = children[i + 1];
    SCOPED_TRACE("control #" + std::to_string(i + 1));
    EXPECT_EQ(std::stoi(got.at(1)), want.id);
    EXPECT_TRUE(SameClass(got.at(2), want.windowClass)) << got.at(2);
    // The width box is empty in the template but already shows the starting width in the live
    // window; the start-up test checks that text.
    if (want.id != IDC_EDIT_WIDTH) EXPECT_EQ(Unescape(got.at(9)), want.text);
    // Wine turns WS_BORDER of edits and framed statics into a client edge.
    const unsigned style = Hex(got.at(3)), ex = Hex(got.at(4));
    const bool bordered = want.style & WS_BORDER;
    // Only a missing border bit is forgiven, and only where the template has one. For the width
    // box a live 0x50012080 becomes 0x50812080 and passes; any other missing or extra bit still
    // fails.
    EXPECT_EQ(style | (bordered ? WS_BORDER : 0u), want.style);
    // The border forgiven above must then show up as one of the two kinds, so a control that lost
    // it altogether fails.
    if (bordered) EXPECT_TRUE((style & WS_BORDER) || (ex & 0x200 /*WS_EX_CLIENTEDGE*/));
    // Place in pixels: the template's dialog units as the window maps them,
    // origin and size each on its own, as dialog creation does.
    const Fields mapped = Probe({"dlgrect", std::to_string(want.x), std::to_string(want.y),
                                 std::to_string(want.cx), std::to_string(want.cy)});
    const int x = std::stoi(mapped.at(1)), y = std::stoi(mapped.at(2));
    const int cx = std::stoi(mapped.at(3)), cy = std::stoi(mapped.at(4));
    // The driver reports edges while the mapping yields a size, so right and bottom are sums: x 10
    // with cx 20 expects a right edge of 30.
    EXPECT_EQ((Fields{got.at(5), got.at(6), got.at(7), got.at(8)}),
              (Fields{std::to_string(x), std::to_string(y), std::to_string(x + cx),
                      std::to_string(y + cy)}));
  }
}

TEST_F(KamioriTest, StartsWithWidthFiftyEmptyBoxesAndFocusOnClose) {
  const Fields window = s().Must({"window", s().mainWindow});
  EXPECT_EQ(Unescape(window.at(18)), "Kamiori");
  EXPECT_EQ(Text(IDC_EDIT_WIDTH), "50");
  // The slider's range ends at 1, not 0, so the smallest width it can give is 1.
  EXPECT_EQ(Send(Control(IDC_SLIDER_WIDTH), 0x401 /*TBM_GETRANGEMIN*/), 1);
  EXPECT_EQ(Send(Control(IDC_SLIDER_WIDTH), 0x402 /*TBM_GETRANGEMAX*/), 100);
  EXPECT_EQ(SliderPos(), 50);
  EXPECT_FALSE(Checked(IDC_CHECK_SELECTION_ONLY));
  EXPECT_EQ(Text(IDC_EDIT_SOURCE), "");
  EXPECT_EQ(Text(IDC_EDIT_RESULT), "");
  EXPECT_EQ(FocusId(), IDCANCEL);
}

TEST_F(KamioriTest, TextBoxesUseTwelvePixelGothicAndTheRestTheDialogFont) {
  // Id 0 stands for the dialog itself. Its answer serves as the reference for the controls below.
  const Fields dialogFont = Probe({"font", "0"});
  EXPECT_EQ(dialogFont.at(1), "MS UI Gothic");
  for (int id : {IDC_EDIT_SOURCE, IDC_EDIT_RESULT}) {
    const Fields f = Probe({"font", std::to_string(id)});
    SCOPED_TRACE(id);
    // face, height, width, weight, charset, quality, italic, pitch and family
    EXPECT_EQ(f, (Fields{"ok", "ＭＳ ゴシック", "12", "0", "0", "128", "1", "0", "0"}));
  }
  for (int id : {IDC_EDIT_WIDTH, IDCANCEL, IDC_BUTTON_COPY, IDC_CHECK_SELECTION_ONLY,
                 IDC_BUTTON_RESULT_TO_SOURCE, IDC_BUTTON_CLEAR_SOURCE}) {
    SCOPED_TRACE(id);
    // Compares the complete answer, so a difference in height, weight or charset fails as well as
    // one in the face.
    EXPECT_EQ(Probe({"font", std::to_string(id)}), dialogFont);
  }
}

// The manifest asks for version 6 of the common controls. With it, the
// dialog's buttons, boxes and labels run the common controls' own code (the
// versions drawn with visual styles) instead of user32's, and the slider
// runs version 6's. Wine's comctl32 gives 5.81 as its version whichever it
// is, so the test names the file whose code runs each control.
TEST_F(KamioriTest, ManifestGivesEveryControlTheVersionSixCommonControls) {
  for (int id : {IDCANCEL, IDC_EDIT_SOURCE, IDC_EDIT_RESULT, IDC_STATIC, IDC_SLIDER_WIDTH,
                 IDC_EDIT_WIDTH, IDC_BUTTON_COPY, IDC_CHECK_SELECTION_ONLY}) {
    SCOPED_TRACE(id);
    std::string file = Unescape(Probe({"window-code", std::to_string(id)}).at(1));
    // Windows paths ignore case, so the path is lowered once to suit the lower-case patterns
    // below.
    for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // All three parts are needed. The side-by-side folder's name carries the assembly and its
    // version, which tells version 6 from the ordinary comctl32.dll of the same file name. The
    // last part takes what follows the final backslash.
    const bool versionSix =
        file.find("\\winsxs\\") != std::string::npos &&
        file.find("_microsoft.windows.common-controls_6595b64144ccf1df_6.0.") != std::string::npos &&
        file.substr(file.rfind('\\') + 1) == "comctl32.dll";
    EXPECT_TRUE(versionSix) << "the control runs the code of " << file;
  }
}

TEST_F(KamioriTest, WindowIsCentredWithIconsAndAboutEntryAtTheEndOfTheSystemMenu) {
  const Fields window = s().Must({"window", s().mainWindow});
  const Fields screen = s().Must({"screen"});
  const int l = std::stoi(window.at(5)), t = std::stoi(window.at(6));
  const int r = std::stoi(window.at(7)), b = std::stoi(window.at(8));
  const int workL = std::stoi(screen.at(3)), workT = std::stoi(screen.at(4));
  const int workR = std::stoi(screen.at(5)), workB = std::stoi(screen.at(6));
  // The sums are twice the centres, so a tolerance of 1 allows half a pixel. In a work area from 0
  // to 1024 a window 301 wide sits at 361 to 662: the sums are 1023 and 1024.
  EXPECT_NEAR(l + r, workL + workR, 1);
  EXPECT_NEAR(t + b, workT + workB, 1);

  EXPECT_EQ(Probe({"icons", std::to_string(IDR_MAINICON)}), (Fields{"ok", "app", "app", "app"}));

  const Fields menu = Probe({"sysmenu"});
  // count, then (id, kind, text) per item
  ASSERT_GE(menu.size(), 7u);
  // Each item takes three fields, so the last six are the separator and the About entry. Counting
  // from the end keeps the check independent of the standard items before them.
  const size_t n = menu.size();
  EXPECT_EQ(menu[n - 6], "0");
  EXPECT_EQ(menu[n - 5], "sep");
  EXPECT_EQ(menu[n - 3], std::to_string(IDM_ABOUTBOX));
  EXPECT_EQ(menu[n - 2], "str");
  EXPECT_EQ(menu[n - 1], "バージョン情報 Kamiori(&A)...");
}

TEST_F(KamioriTest, ResourcesHoldTheAboutTextIconsVersionAndAboutTemplate) {
  EXPECT_EQ(Unescape(s().Must({"string", Escape(s().windowsExePath()), std::to_string(IDS_ABOUTBOX)}).at(1)),
            "バージョン情報 Kamiori(&A)...");

  const auto icons = s().AskLines({"icons", Escape(s().windowsExePath())});
  std::vector<std::string> groups;
  // The driver sends each description as a single field with its tabs escaped; Unescape restores
  // them. "130\t1\t32x32x16x4" is group 130 with one image, 32 by 32, of 16 colours and 4 bits.
  for (size_t i = 1; i < icons.size(); ++i) groups.push_back(Unescape(icons[i].at(0)));
  EXPECT_EQ(groups, (std::vector<std::string>{"130\t1\t32x32x16x4", "131\t1\t32x32x16x4"}));

  const Fields v = s().Must({"version", Escape(s().windowsExePath())});
  // The slice holds ten fields. The last two are the file type and the language with code page, so
  // the macro, used twice, has to supply the other eight.
  EXPECT_EQ((Fields(v.begin() + 1, v.begin() + 11)),
            (Fields{KAMIORI_VERSION_FIELDS, KAMIORI_VERSION_FIELDS, "1" /*VFT_APP*/, "041103a4"}));
  // The rest of the answer has to equal this list, so an added, missing or reordered string fails.
  // The version macro must be a string literal, as it is joined to the text before it.
  EXPECT_EQ((Fields(v.begin() + 11, v.end())),
            (Fields{"FileDescription=Kamiori", "FileVersion=" KAMIORI_VERSION_TEXT, "InternalName=Kamiori.exe",
                    "OriginalFilename=Kamiori.exe", "ProductName=Kamiori", "ProductVersion=" KAMIORI_VERSION_TEXT}));

  const auto about = s().AskLines({"template", Escape(s().windowsExePath()), std::to_string(IDD_ABOUTBOX)});
  const Fields& h = about.at(0);
  EXPECT_EQ((Fields{h.at(1), h.at(2), h.at(3), h.at(4)}), (Fields{"4", "1", "0", "0x0"}));
  EXPECT_EQ(Hex(h.at(5)), 0x80C800C0u);
  EXPECT_EQ((Fields{h.at(8), h.at(9), h.at(12), h.at(17)}),
            (Fields{"235", "55", "バージョン情報 Kamiori", "MS UI Gothic"}));
  // Each row holds id, class, text, style and then x, y, cx, cy. The answer has the extended style
  // and help id in between, so place is index 4 here but 6 there. "#128" is how the driver writes
  // a text given as an ordinal, here the icon's.
  const std::vector<Fields> want = {
      {"-1", "Static", "#128", "0x50000003", "11", "17", "20", "20"},
      {"-1", "Static", "Kamiori Version 1.10", "0x50020080", "40", "10", "119", "8"},
      {"-1", "Static", "", "0x50020000", "40", "25", "119", "8"},
      {"1", "Button", "OK", "0x50030001", "178", "7", "50", "16"}};
  // The header and four controls; the loop below indexes up to about[4].
  ASSERT_EQ(about.size(), 5u);
  for (size_t i = 0; i < want.size(); ++i) {
    const Fields& got = about[i + 1];
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(got.at(0), want[i][0]);
    EXPECT_TRUE(SameClass(got.at(1), want[i][1]));
    // The description line's wording may change; its place and style may not.
    if (i != 2) EXPECT_EQ(Unescape(got.at(2)), want[i][2]);
    // Both sides are parsed, so the styles are compared as numbers and not by spelling.
    EXPECT_EQ(Hex(got.at(3)), Hex(want[i][3]));
    EXPECT_EQ((Fields{got.at(6), got.at(7), got.at(8), got.at(9)}),
              (Fields{want[i][4], want[i][5], want[i][6], want[i][7]}));
  }
}
