// Properties over random texts: nothing is lost, changed or reordered; lines
// stay within the width's bound; any chunking gives the whole-text result.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kamiori/reshaper.h"
#include "engine/encoding/unit_info.h"
#include "file_lines.h"

namespace kamiori {
namespace {

// Random text drawn from the kinds of units that matter to the rules.
std::u16string RandomText(std::mt19937& rng, size_t length, bool loneCr) {
  static const std::u16string kPool =
      u"あいうえおかきくけこ漢字日本語テキスト"  // double-byte
      u"abcdefgxyz0123456789 "                      // ASCII
      u"ｱｲｳｴｵｶﾞ"                                    // half-width katakana
      u"、。），．」,.)"                               // marks and near-marks
      u"\uE000\uE001\u00A5\u00E9\u2014\uAC00①";    // private use, best fit, no form
  std::u16string text;
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_int_distribution<size_t> poolIndex(0, kPool.size() - 1);
  while (text.size() < length) {
    const int r = pick(rng);
    if (r < 8) {
      text += u"\r\n";
    } else if (r < 10 && loneCr) {
      text += u'\r';
    } else if (r < 11) {
      text += u"\n";
    } else if (r < 15) {
      text += u"\U0001F600";
    } else {
      text += kPool[poolIndex(rng)];
    }
  }
  return text;
}

std::u16string WithoutLineBreaks(const std::u16string& s) {
  std::u16string out;
  for (char16_t u : s) {
    if (u != u'\r' && u != u'\n') out += u;
  }
  return out;
}

int MeasureBytes(std::u16string_view line) {
  int bytes = 0;
  for (char16_t u : line) bytes += UnitByteWidth(u);
  return bytes;
}

// A line passes the width only by a mark hung on it, or by a character of
// two bytes (a double-byte unit or a surrogate pair) whose turn came on the
// last byte.
bool WithinTheWidth(std::u16string_view line, int32_t width) {
  if (MeasureBytes(line) <= width) return true;
  if (UnitInfo()[line.back()] & kUnitHangingMark) line.remove_suffix(1);
  const int bytes = MeasureBytes(line);
  if (bytes <= width) return true;
  const bool pair = line.size() >= 2 && (UnitInfo()[line.back()] & kUnitLowSurrogate) &&
                    (UnitInfo()[line[line.size() - 2]] & kUnitHighSurrogate);
  return bytes == width + 1 && MeasureBytes(line.substr(line.size() - (pair ? 2 : 1))) == 2;
}

TEST(ReshapeProperties, KeepsEveryUnitInOrder) {
  std::mt19937 rng(20261216);
  for (int round = 0; round < 400; ++round) {
    const std::u16string text = RandomText(rng, rng() % 300, true);
    const int32_t width = 1 + static_cast<int32_t>(rng() % 40);
    ASSERT_EQ(WithoutLineBreaks(Reshape(text, width)), WithoutLineBreaks(text))
        << "round " << round << " width " << width;
  }
}

TEST(ReshapeProperties, NoLineExceedsTheWidthByMoreThanAnOverhangAndAMark) {
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const std::u16string text = RandomText(rng, 1 + rng() % 300, false);
    const int32_t width = 1 + static_cast<int32_t>(rng() % 40);
    const std::u16string result = Reshape(text, width);
    ASSERT_GE(result.size(), 2u);
    ASSERT_EQ(result.substr(result.size() - 2), u"\r\n");
    size_t start = 0;
    for (size_t pos; (pos = result.find(u"\r\n", start)) != std::u16string::npos; start = pos + 2) {
      const std::u16string_view line(result.data() + start, pos - start);
      ASSERT_TRUE(WithinTheWidth(line, width))
          << "round " << round << " width " << width << ": " << MeasureBytes(line) << " bytes";
    }
  }
}

TEST(ReshapeProperties, AnyChunkingGivesTheWholeTextResult) {
  std::mt19937 rng(99);
  for (int round = 0; round < 300; ++round) {
    const std::u16string text = RandomText(rng, rng() % 400, true);
    const int32_t width = 1 + static_cast<int32_t>(rng() % 30);
    const Policy policy = round % 2 ? kFilePolicy : kBoxPolicy;
    Reshaper reshaper(width, policy);
    std::u16string pending, out, buffer;
    size_t next = 0;
    while (!reshaper.Finished()) {
      const size_t take = std::min<size_t>(rng() % 50, text.size() - next);
      pending.append(text, next, take);
      next += take;
      const bool last = next == text.size();
      buffer.assign(MaxOutputUnits(pending.size()), u'\0');
      const Reshaper::Progress p = reshaper.Run(pending.data(), pending.size(), last, buffer.data());
      ASSERT_LE(p.written, MaxOutputUnits(pending.size()));
      if (last) {
        ASSERT_EQ(p.consumed, pending.size());
      } else {
        ASSERT_GE(p.consumed + reshaper.LookAhead(), pending.size());
      }
      out.append(buffer, 0, p.written);
      pending.erase(0, p.consumed);
    }
    ASSERT_EQ(out, Reshape(text, width, policy)) << "round " << round << " width " << width;
  }
}

// A file keeps its lines: where no mark is hung before a line break of the
// text, no mark begins a line of the text and no CR stands alone (all of which
// only the window moves or drops), the window's result with a leading break
// kept as an empty line and no break after an empty last line.
TEST(ReshapeProperties, FilePolicyKeepsTheTextsLines) {
  std::mt19937 rng(5);
  for (int round = 0; round < 2000; ++round) {
    std::u16string text = RandomText(rng, rng() % 60, false);
    if (round % 3 == 0) text.insert(0, u"\r\n");
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if ((UnitInfo()[text[i]] & kUnitHangingMark) && text[i + 1] == u'\r') text[i + 1] = u'x';
      if (text[i] == u'\n' && (UnitInfo()[text[i + 1]] & kUnitHangingMark)) text[i + 1] = u'x';
    }
    const int32_t width = 1 + static_cast<int32_t>(rng() % 12);
    ASSERT_EQ(Reshape(text, width, kFilePolicy), test::FileLinesResult(text, width))
        << "round " << round << " width " << width;
  }
}

// On any text, by the file policy, each line of the text is re-broken into
// whole lines of the result, in order: no character moves to another of the
// text's lines, and none is lost.
TEST(ReshapeProperties, FilePolicyBreaksOnlyInsideTheTextsLines) {
  const auto lines = [](const std::u16string& s) {
    std::vector<std::u16string> found;
    size_t from = 0;
    for (size_t at; (at = s.find(u"\r\n", from)) != std::u16string::npos; from = at + 2) {
      found.push_back(s.substr(from, at - from));
    }
    found.push_back(s.substr(from));
    return found;
  };
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text = RandomText(rng, rng() % 80, true);
    if (round % 3 == 0) text.insert(0, u"\r\n");
    const int32_t width = 1 + static_cast<int32_t>(rng() % 12);
    const std::vector<std::u16string> out = lines(Reshape(text, width, kFilePolicy));
    // The result's last line always ends with a line break.
    if (!text.empty() && text.compare(text.size() - std::min<size_t>(2, text.size()), 2, u"\r\n") != 0) {
      text += u"\r\n";
    }
    size_t k = 0;
    for (const std::u16string& line : lines(text)) {
      std::u16string joined = k < out.size() ? out[k++] : u"<missing>";
      while (joined.size() < line.size() && k < out.size()) joined += out[k++];
      ASSERT_EQ(joined, line) << "round " << round << " width " << width;
    }
    ASSERT_EQ(k, out.size()) << "round " << round << " width " << width;
  }
}

// On any text, by the file policy, nothing is lost and the empty lines of the
// result are exactly those of the text.
TEST(ReshapeProperties, FilePolicyAddsNoEmptyLine) {
  const auto withoutBreaks = [](std::u16string s) {
    for (size_t at; (at = s.find(u"\r\n")) != std::u16string::npos;) s.erase(at, 2);
    return s;
  };
  const auto emptyLines = [](const std::u16string& s) {
    size_t count = s.compare(0, 2, u"\r\n") == 0 ? 1 : 0;
    for (size_t at = 0; (at = s.find(u"\r\n\r\n", at)) != std::u16string::npos; at += 2) ++count;
    return count;
  };
  std::mt19937 rng(6);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text = RandomText(rng, rng() % 80, false);
    if (round % 3 == 0) text.insert(0, u"\r\n");
    const int32_t width = 1 + static_cast<int32_t>(rng() % 12);
    const std::u16string result = Reshape(text, width, kFilePolicy);
    ASSERT_EQ(withoutBreaks(result), withoutBreaks(text)) << "round " << round;
    ASSERT_EQ(emptyLines(result), emptyLines(text)) << "round " << round << " width " << width;
  }
}

}  // namespace
}  // namespace kamiori
