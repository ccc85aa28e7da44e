// The Japanese captions as a person sees them: drawn in a font that has
// their glyphs (not empty boxes), and there in the screenshot (not a blank
// window).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kamiori_test.h"

namespace {

struct Caption {
  std::string handle, text;
  int x, y, width, height;  // on the screen
};

// Characters of a UTF-8 text beyond ASCII that leave ink: all but the
// ideographic space.
int JapaneseCharacters(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0xC0 && text.compare(i, 3, "\u3000") != 0) ++count;
  }
  return count;
}

// The gray levels of a rectangle of a PNG, row by row, as ImageMagick reads
// them.
std::vector<uint8_t> GrayPixels(const std::string& png, const Caption& c) {
  const std::string raw = png + ".gray";
  const std::string geometry = std::to_string(c.width) + "x" + std::to_string(c.height) + "+" +
                               std::to_string(c.x) + "+" + std::to_string(c.y);
  EXPECT_EQ(RunCommand({"convert", png, "-crop", geometry, "+repage", "-colorspace", "Gray", "-depth", "8",
                        "gray:" + raw}),
            0);
  std::ifstream in(raw, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string s = bytes.str();
  std::remove(raw.c_str());
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Pixels that differ clearly between two pictures of the same rectangle.
int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return -1;
  int changed = 0;
  for (size_t i = 0; i < a.size(); ++i) changed += std::abs(a[i] - b[i]) > 64;
  return changed;
}

}  // namespace

TEST_F(KamioriTest, ScreenshotShowsJapaneseCaptions) {
  const Fields window = s().Must({"window", s().mainWindow});
  const int clientLeft = std::stoi(window.at(9)), clientTop = std::stoi(window.at(10));
  std::vector<Caption> captions;
  for (const Fields& c : s().AskLines({"children", s().mainWindow})) {
    if (c.size() < 10 || JapaneseCharacters(Unescape(c.at(9))) == 0) continue;
    const int l = std::stoi(c.at(5)), t = std::stoi(c.at(6)), r = std::stoi(c.at(7)), b = std::stoi(c.at(8));
    captions.push_back({c.at(0), Unescape(c.at(9)), clientLeft + l, clientTop + t, r - l, b - t});
  }
  // 終了, the three labels, the check box and three buttons.
  ASSERT_EQ(captions.size(), 8u);

  // The font that draws each caption has a glyph for every character.
  for (const Caption& c : captions) {
    const Fields drawn = Probe({"caption-glyphs", c.handle});
    ASSERT_EQ(drawn.size(), 5u) << c.text;
    // face asked for, face of the font file that draws it, length, characters without a glyph
    EXPECT_EQ(drawn.at(4), "0") << c.text << " asks for " << drawn.at(1) << ", drawn with " << drawn.at(2);
    EXPECT_NE(drawn.at(2), "none") << c.text << ": no outline font draws it";
  }

  // Each caption leaves ink where it stands: what a picture of the window
  // loses when the captions are taken away. The first picture, once it no
  // longer changes, is the one for a person to look at
  // (build/e2e-artifacts/main-window.png).
  std::vector<std::vector<uint8_t>> with;
  std::string shot;
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<std::vector<uint8_t>> now;
    shot = s().Screenshot("main-window");
    for (const Caption& c : captions) now.push_back(GrayPixels(shot, c));
    const bool settled = now == with;
    with = now;
    return settled;
  })) << "the window kept changing";
  for (const Caption& c : captions) s().Must({"settext", c.handle, ""});
  std::vector<int> ink(captions.size());
  WaitUntil([&] {
    const std::string without = s().Screenshot("main-window-without-captions");
    bool all = true;
    for (size_t i = 0; i < captions.size(); ++i) {
      ink[i] = Changed(with[i], GrayPixels(without, captions[i]));
      all = all && ink[i] >= 10 * JapaneseCharacters(captions[i].text);
    }
    return all;
  });
  for (size_t i = 0; i < captions.size(); ++i) {
    EXPECT_GE(ink[i], 10 * JapaneseCharacters(captions[i].text))
        << captions[i].text << ": so few pixels show it in " << shot;
  }
}
