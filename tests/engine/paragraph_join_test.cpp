// Paragraphs joined into one line each (engine/kamiori/paragraph_join.h): the rows
// of paragraph_cases.txt in every encoding, whole and in pieces of every
// size; and random mail-like texts (quote levels, indentation, list items,
// Japanese and English words, wrapped at a random width) joined back into
// the paragraphs they were made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "case_text.h"
#include "paragraph_text.h"
#include "utf.h"
#include "kamiori/paragraph_join.h"

namespace kamiori::test {
namespace {

Policy ParseMeasure(const std::string& name) {
  Policy policy;
  if (name == "utf-8") {
    policy.measure = Measure::kUtf8;
  } else if (name == "columns") {
    policy.measure = Measure::kColumns;
  } else if (name != "cp932") {
    throw std::invalid_argument("unknown measure: " + name);
  }
  return policy;
}

struct JoinCase {
  int line;
  Policy measure;
  std::u16string text;
  std::u16string expected;
  // The result keeps lines that the writer ended early: joined again, the
  // line before one of them is the widest so far and goes on with it.
  bool keepsEarlyLines;
};

std::vector<JoinCase> LoadJoinCases() {
  std::vector<JoinCase> cases;
  for (const CaseRow& row : ReadCaseFile(KAMIORI_CASE_DIR "/paragraph_cases.txt")) {
    if (row.fields.size() > 3 && row.fields[3] != "kept") throw std::invalid_argument("unknown mark: " + row.fields[3]);
    cases.push_back({row.line, ParseMeasure(row.fields.at(0)), ParseUnitsWithSpaces(row.fields.at(1)),
                     ParseUnitsWithSpaces(row.fields.at(2)), row.fields.size() > 3});
  }
  return cases;
}

void PrintTo(const JoinCase& c, std::ostream* os) { *os << "paragraph_cases.txt line " << c.line; }

// The bytes as units again, for messages.
std::string Show(ByteEncoding encoding, const std::string& bytes) {
  std::u16string units;
  for (char32_t c : CharactersOf(encoding, bytes)) AppendCodePoint(units, c);
  return ShowUnits(units);
}

class ParagraphCaseTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(ParagraphCaseTest, EveryEncodingJoinsTheRowInPiecesOfEverySize) {
  const JoinCase& c = GetParam();
  int encodings = 0;
  for (ByteEncoding encoding : kByteEncodings) {
    std::string text, expected;
    if (!EncodeText(encoding, c.text, text)) continue;
    ASSERT_TRUE(EncodeText(encoding, c.expected, expected));
    ++encodings;
    SCOPED_TRACE(EncodingLabel(encoding));
    const std::string whole = JoinParagraphs(encoding, text, c.measure);
    EXPECT_EQ(whole, expected) << Show(encoding, whole) << " / " << Show(encoding, expected);
    for (size_t piece = 1; piece <= text.size(); ++piece) {
      const JoinedInPieces pieces = JoinInPieces(encoding, text, c.measure, piece);
      EXPECT_EQ(pieces.bytes, whole) << "pieces of " << piece;
      EXPECT_FALSE(pieces.heldTooMuch) << "pieces of " << piece;
    }
    if (!c.keepsEarlyLines) EXPECT_EQ(JoinParagraphs(encoding, whole, c.measure), whole) << "joined again";
  }
  // UTF-8 and UTF-16LE hold every row.
  EXPECT_GE(encodings, 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, ParagraphCaseTest, ::testing::ValuesIn(LoadJoinCases()));

// A paragraph as a random mail has it: its prefix, its words, and the lines
// it is wrapped into.
struct MailText {
  std::u16string text;      // the lines, wrapped
  std::u16string expected;  // each paragraph on one line
  std::vector<uint32_t> quoteLevels;  // of the paragraphs, in order
  bool hardLines = false;  // it has lines ended early, which joining again may join
};

class MailMaker {
 public:
  explicit MailMaker(uint32_t seed) : random_(seed) {}

  MailText Make() {
    MailText mail;
    const size_t width = Pick(8, 40);
    const int paragraphs = static_cast<int>(Pick(1, 8));
    Previous previous;
    for (int k = 0; k < paragraphs; ++k) {
      Paragraph p = MakeParagraph();
      // Apart where the rules would join them: an empty line between.
      if (k > 0 && (Joins(previous, p) || Pick(0, 2) == 0)) {
        const std::u16string empty = Quote(previous.quoteLevel) + LineEnd();
        mail.text += empty;
        mail.expected += empty;
      }
      const Wrapped wrapped = Wrap(p, width, mail);
      mail.quoteLevels.push_back(p.quoteLevel);
      previous = {p.quoteLevel, p.indent, p.hanging + (p.markSpaced ? 1 : 0), p.list};
      // Lines that the writer ended early, right after a paragraph wrapped
      // into two lines or more: they stand as they are.
      if (wrapped.lines >= 2 && !p.list && Pick(0, 3) == 0) {
        if (AddHardLines(p, width, wrapped.lastWidth, mail)) previous.list = false;
      }
    }
    if (Pick(0, 3) == 0) {
      // A signature: every line after its separator stands as it is.
      std::u16string signature = u"-- " + LineEnd();
      for (size_t n = Pick(1, 3); n > 0; --n) signature += Word(Pick(0, 1) == 0) + u"  " + Word(true) + LineEnd();
      mail.text += signature;
      mail.expected += signature;
      mail.quoteLevels.insert(mail.quoteLevels.end(), std::count(signature.begin(), signature.end(), u'\n'), 0);
    }
    if (Pick(0, 1) == 0) {
      // No line break at the end: the last one goes.
      const size_t cut = mail.text.back() == u'\n' && mail.text[mail.text.size() - 2] == u'\r' ? 2 : 1;
      mail.text.resize(mail.text.size() - cut);
      mail.expected.resize(mail.expected.size() - cut);
    }
    return mail;
  }

 private:
  struct Previous {
    uint32_t quoteLevel = 0, indent = 0, hanging = 0;
    bool list = false;
  };
  struct Paragraph {
    uint32_t quoteLevel, indent, hanging;
    bool list;
    bool markSpaced;  // the first line's last quote mark has its own space
    std::u16string quote;   // of the first line
    std::u16string marker;  // with its spaces
    bool ideographic;
    std::vector<std::u16string> words;
  };

  size_t Pick(size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(random_); }

  static bool Narrow(char16_t c) { return c < 0x1100 || (c >= 0xFF61 && c <= 0xFF9F); }

  // A list item's continuation lines count the last quote mark's own space
  // as indentation (Previous::hanging holds it).
  static bool Joins(const Previous& a, const Paragraph& b) {
    if (b.list || b.ideographic || a.quoteLevel != b.quoteLevel) return false;
    return a.list ? b.indent + (b.markSpaced ? 1 : 0) >= a.hanging : b.indent == a.indent;
  }

  // Quote marks, each with its own space or not; the last one has it when
  // indentation follows, which it would take otherwise.
  std::u16string Quote(uint32_t level, bool spacesFollow = false) {
    std::u16string q;
    for (uint32_t k = 0; k < level; ++k) {
      q += Pick(0, 3) == 0 ? u'＞' : u'>';
      if (Pick(0, 2) != 0 || (spacesFollow && k + 1 == level)) q += u' ';
    }
    return q;
  }

  std::u16string LineEnd() { return Pick(0, 3) == 0 ? u"\r\n" : u"\n"; }

  Paragraph MakeParagraph() {
    static const char16_t* const kMarkers[][2] = {
        {u"・", u"2"}, {u"- ", u"2"}, {u"* ", u"2"}, {u"1. ", u"3"}, {u"12) ", u"4"}, {u"１．", u"4"},
        {u"（３）", u"6"}, {u"(4) ", u"4"}, {u"①", u"2"}, {u"※ ", u"3"}, {u"3、", u"3"}};
    Paragraph p{};
    p.quoteLevel = static_cast<uint32_t>(Pick(0, 3) == 0 ? Pick(1, 3) : 0);
    p.indent = static_cast<uint32_t>(Pick(0, 4) == 0 ? Pick(1, 4) : 0);
    p.quote = Quote(p.quoteLevel, p.indent > 0);
    p.markSpaced = !p.quote.empty() && p.quote.back() == u' ';
    const size_t kind = Pick(0, 5);
    if (kind == 0) {
      const auto& m = kMarkers[Pick(0, sizeof kMarkers / sizeof kMarkers[0] - 1)];
      p.list = true;
      p.marker = m[0];
      p.hanging = p.indent + static_cast<uint32_t>(m[1][0] - u'0');
    } else {
      p.hanging = p.indent;
      p.ideographic = kind == 1;
    }
    const bool english = Pick(0, 2) == 0;
    const size_t words = Pick(1, 14);
    for (size_t k = 0; k < words; ++k) p.words.push_back(Word(english || Pick(0, 4) == 0 ? Pick(0, 3) != 0 : false));
    return p;
  }

  std::u16string Word(bool english) {
    static const char16_t* const kLatin[] = {u"hello", u"world", u"Kamiori", u"mail", u"the", u"report.",
                                             u"next,", u"2024", u"a", u"x1", u"(draft)", u"ok!"};
    static const char16_t* const kJapanese[] = {u"見積書", u"いつも", u"お世話に", u"なって", u"おります。",
                                                u"来週中に", u"確認", u"いたしました、", u"納期", u"「社内」",
                                                u"テスト", u"ｶﾅ"};
    return english ? kLatin[Pick(0, 11)] : kJapanese[Pick(0, 11)];
  }

  // Code page 932 bytes, as the joiner measures by default.
  static size_t Width(const std::u16string& text) {
    size_t width = 0;
    for (const char16_t c : text) width += Narrow(c) ? 1 : 2;
    return width;
  }

  // What the wrapper keeps on one line: an English word, or a Japanese
  // character (half-width kana too) with the opening bracket before it and
  // the closing marks after it (fewer than the joiner keeps together, so that no line the
  // wrapper ends reads as ended early).
  static std::vector<std::u16string> Units(const std::u16string& word) {
    if (word.front() < 0x80) return {word};
    std::vector<std::u16string> units;
    for (const char16_t c : word) {
      const bool closing = c == u'、' || c == u'。' || c == u'」';
      if (closing && !units.empty()) {
        units.back() += c;
      } else if (!units.empty() && units.back() == u"「") {
        units.back() += c;
      } else {
        units.emplace_back(1, c);
      }
    }
    return units;
  }

  // The widest unit that Units gives, with a space before it: a line that
  // the wrapper ended is wider than the wrap width less this.
  static constexpr size_t kWidestUnit = 8;

  struct Wrapped {
    size_t lines;
    size_t lastWidth;
  };

  // The paragraph's words in lines of at most `width` code page 932 bytes
  // (one unit at least), and on one line, with a space between two words
  // only where both sides are narrow.
  Wrapped Wrap(const Paragraph& p, size_t width, MailText& mail) {
    std::u16string first = p.quote + std::u16string(p.indent, u' ') + p.marker;
    if (p.ideographic) first += u'\u3000';
    std::u16string line = first, joined = first;
    bool lineHasWord = false;
    size_t lines = 1;
    for (size_t k = 0; k < p.words.size(); ++k) {
      const std::u16string& w = p.words[k];
      bool unitSpaced = k > 0 && Narrow(joined.back()) && Narrow(w.front());
      for (const std::u16string& unit : Units(w)) {
        if (lineHasWord && Width(line) + (unitSpaced ? 1 : 0) + Width(unit) > width) {
          // Spaces at the line's end sometimes, and always some at the start
          // of the next, as far as its prefix goes.
          const std::u16string lastSpaces = Pick(0, 3) == 0 ? std::u16string(Pick(1, 2), u' ') : u"";
          mail.text += line + lastSpaces + LineEnd();
          ++lines;
          const uint32_t extra = p.list ? static_cast<uint32_t>(Pick(0, 1)) : 0;
          line = Quote(p.quoteLevel, p.hanging + extra > 0) + std::u16string(p.hanging + extra, u' ');
          // A join puts a space between two narrow characters: ｶ / ﾅ
          // come back as ｶ ﾅ.
          unitSpaced = unitSpaced || (Narrow(joined.back()) && Narrow(unit.front()));
        } else if (unitSpaced) {
          line += u' ';
        }
        if (unitSpaced) joined += u' ';
        line += unit;
        joined += unit;
        lineHasWord = true;
        unitSpaced = false;
      }
    }
    const std::u16string trailing = Pick(0, 4) == 0 ? u" " : u"";
    const std::u16string end = LineEnd();
    mail.text += line + trailing + end;
    mail.expected += joined + trailing + end;
    return {lines, Width(line)};
  }

  // A few short lines of the paragraph's quote level and indentation: an
  // address block under a wrapped paragraph. The paragraph's last line and
  // each of them, with a space and the next one's first unit (4 bytes at
  // most) added, is narrower than any line that the wrapper ended by more
  // than the joiner allows for (2 bytes). False when the last line leaves
  // no room for one.
  bool AddHardLines(const Paragraph& p, size_t width, size_t lastWidth, MailText& mail) {
    static const char16_t* const kShort[] = {u"営業部", u"山本様", u"TEL: 03-1234", u"東京都", u"以上",
                                             u"ｶﾐｵﾘ", u"Taro"};
    const auto early = [&](size_t lineWidth) { return lineWidth + 1 + 4 + 2 + kWidestUnit < width; };
    if (!early(lastWidth)) return false;
    bool added = false;
    for (size_t n = Pick(1, 3); n > 0; --n) {
      const std::u16string line =
          Quote(p.quoteLevel, p.indent > 0) + std::u16string(p.indent, u' ') + kShort[Pick(0, 6)];
      if (!early(Width(line))) break;
      const std::u16string end = LineEnd();
      mail.text += line + end;
      mail.expected += line + end;
      mail.quoteLevels.push_back(p.quoteLevel);
      added = true;
    }
    mail.hardLines = mail.hardLines || added;
    return added;
  }

  std::mt19937 random_;
};

// The quote levels of a joined text's lines other than empty ones.
std::vector<uint32_t> QuoteLevelsOf(ByteEncoding encoding, const std::string& bytes) {
  std::vector<uint32_t> levels;
  const std::u32string chars = CharactersOf(encoding, bytes);
  size_t start = 0;
  while (start < chars.size()) {
    size_t end = chars.find(U'\n', start);
    if (end == std::u32string::npos) end = chars.size();
    uint32_t level = 0;
    bool text = false;
    for (size_t i = start; i < end; ++i) {
      const char32_t c = chars[i];
      if (!text && (c == U'>' || c == U'＞')) {
        ++level;
      } else if (c != U' ') {
        text = true;
        break;
      }
    }
    if (text) levels.push_back(level);
    start = end + 1;
  }
  return levels;
}

TEST(ParagraphJoinProperties, RandomMailsJoinIntoTheirParagraphs) {
  const Policy measure;
  int withHardLines = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    MailMaker maker(seed);
    const MailText mail = maker.Make();
    withHardLines += mail.hardLines ? 1 : 0;
    for (ByteEncoding encoding : kByteEncodings) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + EncodingLabel(encoding));
      std::string text, expected;
      ASSERT_TRUE(EncodeText(encoding, mail.text, text));
      ASSERT_TRUE(EncodeText(encoding, mail.expected, expected));
      const std::string joined = JoinParagraphs(encoding, text, measure);
      ASSERT_EQ(joined, expected) << ShowUnits(mail.text) << "\n" << Show(encoding, joined);
      // Nothing lost: all but spaces, line breaks and quote marks kept, in order.
      EXPECT_EQ(KeptCharacters(CharactersOf(encoding, joined)), KeptCharacters(CharactersOf(encoding, text)));
      // Each paragraph keeps its quote level, in order.
      EXPECT_EQ(QuoteLevelsOf(encoding, joined), mail.quoteLevels);
      // Joining again changes nothing, but where it keeps lines ended early:
      // the line before the first of them is the widest so far.
      if (!mail.hardLines) EXPECT_EQ(JoinParagraphs(encoding, joined, measure), joined);
      // Random pieces, from single bytes up, give the same.
      std::mt19937 cuts(seed);
      const JoinedInPieces pieces = JoinInPieces(encoding, text, measure, [&](size_t) {
        return std::uniform_int_distribution<size_t>(1, cuts() % 2 ? 8 : 600)(cuts);
      });
      EXPECT_EQ(pieces.bytes, joined);
      EXPECT_FALSE(pieces.heldTooMuch);
    }
  }
  // The mails hold lines ended early often enough for a joiner that joins
  // them to fail above.
  EXPECT_GE(withHardLines, 50);
}

// The wrap width that tells a line ended early comes from the lines read
// so far and those of its paragraph that begin up to kParagraphLookBytes
// past the next line's start (a line counts once the one after it is read
// too): a wide line within that reach keeps a greeting apart, one beyond it
// does not, whole or in pieces.
TEST(ParagraphJoinBounds, TheWrapWidthIsReadAheadSoFar) {
  const std::string greeting = "山本様\n";
  const std::string wide = "あいうえおかきくけこさしすせそたちつてと\n";
  for (const bool within : {true, false}) {
    std::string text = greeting;
    // Short lines that go on: none ends early beside the others.
    const size_t reach = kParagraphLookBytes - (within ? 200 : 0);
    while (text.size() < greeting.size() + reach) text += "あい\n";
    text += wide + "な";
    SCOPED_TRACE(within ? "within reach" : "beyond reach");
    const std::string joined = JoinParagraphs(ByteEncoding::kUtf8, text, Policy{});
    EXPECT_EQ(joined.compare(0, greeting.size(), greeting) == 0, within);
    const JoinedInPieces pieces = JoinInPieces(ByteEncoding::kUtf8, text, Policy{}, [](size_t k) {
      return 1 + k * 7919 % 3001;
    });
    EXPECT_EQ(pieces.bytes, joined);
    EXPECT_FALSE(pieces.heldTooMuch);
  }
}

// One endless paragraph, fed in blocks, is never held whole: what the
// joiner keeps stays within its bound, and its result comes as it goes.
TEST(ParagraphJoinBounds, AnEndlessParagraphStreams) {
  ParagraphJoiner joiner(ByteEncoding::kUtf8, Policy{});
  std::string block;
  for (int k = 0; k < 4000; ++k) block += k % 3 ? "見積書は来週中に\n" : "words to join \n";
  std::string text, out;
  for (int k = 0; k < 200; ++k) {
    const size_t before = out.size();
    joiner.Write(reinterpret_cast<const uint8_t*>(block.data()), block.size(), false, out);
    text += block;
    EXPECT_LE(joiner.Held(), ParagraphJoiner::kHeldBytes);
    EXPECT_GT(out.size(), before + block.size() / 2);
  }
  EXPECT_EQ(out.find('\n'), std::string::npos);
  // A line of a million spaces, with more to come, is decided too: an
  // indentation other than the paragraph's, so the line break before it
  // stays. Its spaces are counted, not held.
  const std::string spaces(1000000, ' ');
  joiner.Write(reinterpret_cast<const uint8_t*>(spaces.data()), spaces.size(), false, out);
  text += spaces;
  EXPECT_LE(joiner.Held(), ParagraphJoiner::kHeldBytes);
  EXPECT_EQ(out.compare(out.size() - 3, 3, "n \n"), 0);
  // Written, they are cut to a run that no line holds.
  joiner.Write(reinterpret_cast<const uint8_t*>("x"), 1, true, out);
  text += "x";
  const std::string cut(ParagraphJoiner::kMostSpaces, ' ');
  EXPECT_EQ(out.compare(out.size() - cut.size() - 4, std::string::npos, "n \n" + cut + "x"), 0);
  EXPECT_EQ(out, JoinParagraphs(ByteEncoding::kUtf8, text, Policy{}));
}

}  // namespace
}  // namespace kamiori::test
