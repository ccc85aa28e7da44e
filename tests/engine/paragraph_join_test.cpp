// Paragraphs joined into one line each (engine/kamiori/paragraph_join.h): the rows
// of paragraph_cases.txt in every encoding, whole and in pieces of every
// size; and random mail-like texts (quote levels, indentation, list items,
// Japanese and English words, wrapped at a random width) joined back into
// the paragraphs they were made from.
#include <gtest/gtest.h>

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
};

std::vector<JoinCase> LoadJoinCases() {
  std::vector<JoinCase> cases;
  for (const CaseRow& row : ReadCaseFile(KAMIORI_CASE_DIR "/paragraph_cases.txt")) {
    cases.push_back({row.line, ParseMeasure(row.fields.at(0)), ParseUnitsWithSpaces(row.fields.at(1)),
                     ParseUnitsWithSpaces(row.fields.at(2))});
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
    EXPECT_EQ(JoinParagraphs(encoding, whole, c.measure), whole) << "joined again";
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
      Wrap(p, width, mail);
      mail.quoteLevels.push_back(p.quoteLevel);
      previous = {p.quoteLevel, p.indent, p.hanging + (p.markSpaced ? 1 : 0), p.list};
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

  // The paragraph's words in lines of about `width` characters, and on one
  // line, with a space between two words only where both sides are narrow.
  void Wrap(const Paragraph& p, size_t width, MailText& mail) {
    std::u16string first = p.quote + std::u16string(p.indent, u' ') + p.marker;
    if (p.ideographic) first += u'\u3000';
    std::u16string line = first, joined = first;
    bool lineHasWord = false;
    std::u16string lastSpaces;
    for (size_t k = 0; k < p.words.size(); ++k) {
      const std::u16string& w = p.words[k];
      const bool spaced = k > 0 && Narrow(joined.back()) && Narrow(w.front());
      if (lineHasWord && line.size() + w.size() > width) {
        // Spaces at the line's end sometimes, and always some at the start
        // of the next, as far as its prefix goes.
        lastSpaces = Pick(0, 3) == 0 ? std::u16string(Pick(1, 2), u' ') : u"";
        mail.text += line + lastSpaces + LineEnd();
        const uint32_t extra = p.list ? static_cast<uint32_t>(Pick(0, 1)) : 0;
        line = Quote(p.quoteLevel, p.hanging + extra > 0) + std::u16string(p.hanging + extra, u' ');
      } else if (spaced) {
        line += u' ';
      }
      if (spaced) joined += u' ';
      line += w;
      joined += w;
      lineHasWord = true;
    }
    const std::u16string trailing = Pick(0, 4) == 0 ? u" " : u"";
    const std::u16string end = LineEnd();
    mail.text += line + trailing + end;
    mail.expected += joined + trailing + end;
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
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    MailMaker maker(seed);
    const MailText mail = maker.Make();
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
      // Joining again changes nothing.
      EXPECT_EQ(JoinParagraphs(encoding, joined, measure), joined);
      // Random pieces, from single bytes up, give the same.
      std::mt19937 cuts(seed);
      const JoinedInPieces pieces = JoinInPieces(encoding, text, measure, [&](size_t) {
        return std::uniform_int_distribution<size_t>(1, cuts() % 2 ? 8 : 600)(cuts);
      });
      EXPECT_EQ(pieces.bytes, joined);
      EXPECT_FALSE(pieces.heldTooMuch);
    }
  }
}

// One endless paragraph, fed in blocks, is never held whole: what the
// joiner keeps stays within its bound, and its result comes as it goes.
TEST(ParagraphJoinBounds, AnEndlessParagraphStreams) {
  ParagraphJoiner joiner(ByteEncoding::kUtf8, Policy{});
  std::string block;
  for (int k = 0; k < 1000; ++k) block += k % 3 ? "見積書は来週中に\n" : "word word \n";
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
  EXPECT_EQ(out.compare(out.size() - 3, 3, "d \n"), 0);
  // Written, they are cut to a run that no line holds.
  joiner.Write(reinterpret_cast<const uint8_t*>("x"), 1, true, out);
  text += "x";
  const std::string cut(ParagraphJoiner::kMostSpaces, ' ');
  EXPECT_EQ(out.compare(out.size() - cut.size() - 4, std::string::npos, "d \n" + cut + "x"), 0);
  EXPECT_EQ(out, JoinParagraphs(ByteEncoding::kUtf8, text, Policy{}));
}

}  // namespace
}  // namespace kamiori::test
