// The prefix of a text line (engine/planned/line_prefix.h), from the rows of
// line_prefix_cases.txt, in every form of the text: UTF-8, code page 932 and
// UTF-16LE bytes and the engine's UTF-16 units; alone and before a line
// break; whole, and cut anywhere with more to come.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_text.h"
#include "paragraph_text.h"
#include "utf.h"
#include "engine/planned/line_prefix.h"
#include "engine/forms/unit_text.h"

namespace kamiori::test {
namespace {

ListMarkerKind ParseKind(const std::string& name) {
  if (name == "none") return ListMarkerKind::kNone;
  if (name == "symbol") return ListMarkerKind::kSymbol;
  if (name == "bullet") return ListMarkerKind::kBullet;
  if (name == "number") return ListMarkerKind::kNumber;
  if (name == "paren") return ListMarkerKind::kParenNumber;
  if (name == "circled") return ListMarkerKind::kCircledNumber;
  throw std::invalid_argument("unknown marker kind: " + name);
}

struct PrefixCase {
  int line;
  std::u16string text;
  uint32_t quoteLevel;
  std::u16string quote;
  uint32_t indent;
  std::u16string marker;
  ListMarkerKind kind;
  int32_t widths[3];  // cp932, utf-8, columns
  bool onlyPrefix;
  bool ideographicIndent;
};

std::vector<PrefixCase> LoadPrefixCases() {
  std::vector<PrefixCase> cases;
  for (const CaseRow& row : ReadCaseFile(KAMIORI_CASE_DIR "/line_prefix_cases.txt")) {
    PrefixCase c{row.line, ParseUnitsWithSpaces(row.fields.at(0)), static_cast<uint32_t>(std::stoul(row.fields.at(1))),
                 ParseUnitsWithSpaces(row.fields.at(2)), static_cast<uint32_t>(std::stoul(row.fields.at(3))),
                 ParseUnitsWithSpaces(row.fields.at(4)), ParseKind(row.fields.at(5)), {}, false, false};
    std::istringstream widths(row.fields.at(6));
    for (int32_t& w : c.widths) widths >> w;
    const std::string& flags = row.fields.at(7);
    c.onlyPrefix = flags == "only";
    c.ideographicIndent = flags == "ideo";
    if (!widths || (flags != "only" && flags != "ideo" && flags != "-")) {
      throw std::invalid_argument("bad row at line_prefix_cases.txt line " + std::to_string(row.line));
    }
    cases.push_back(c);
  }
  return cases;
}

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << "line_prefix_cases.txt line " << c.line; }

std::string Show(const LinePrefix& p) {
  std::ostringstream s;
  s << "decided " << p.decided << " level " << p.quoteLevel << " quoteEnd " << p.quoteEnd << " indent " << p.indent
    << " prefixEnd " << p.prefixEnd << " marker " << static_cast<int>(p.marker) << " markerEnd " << p.markerEnd
    << " glyphs";
  for (uint32_t k = 0; k < p.markerGlyphCount; ++k) s << " U+" << std::hex << static_cast<uint32_t>(p.markerGlyphs[k]) << std::dec;
  s << " spaces " << p.markerSpaces << "+" << p.markerIdeographicSpaces << " ideo " << p.ideographicIndent
    << " only " << p.onlyPrefix;
  return s.str();
}

// One form of the text: its elements and a reader over them.
struct Form {
  const char* name;
  // Elements of the units in this form; false where it has none.
  bool (*encode)(const std::u16string& units, std::u16string& elements);
  LinePrefix (*read)(const std::u16string& elements, size_t n, bool last);
};

template <ByteEncoding kEncoding>
bool EncodeBytes(const std::u16string& units, std::u16string& elements) {
  std::string bytes;
  if (!EncodeText(kEncoding, units, bytes)) return false;
  elements.clear();
  for (char b : bytes) elements += static_cast<char16_t>(static_cast<uint8_t>(b));
  return true;
}

template <typename TextForm>
LinePrefix ReadBytes(const std::u16string& elements, size_t n, bool last) {
  std::vector<uint8_t> bytes(elements.begin(), elements.begin() + static_cast<ptrdiff_t>(n));
  bytes.resize(n + 4, 0x5A);  // the forms may look one character on, as the reshaper's blocks allow
  const TextForm form(false);
  return ReadLinePrefix(form, bytes.data(), bytes.data() + n, last);
}

const Form kForms[] = {
    {"UTF-8", EncodeBytes<ByteEncoding::kUtf8>, ReadBytes<Utf8Text>},
    {"CP932", EncodeBytes<ByteEncoding::kCp932>, ReadBytes<Cp932Text>},
    {"UTF-16LE", EncodeBytes<ByteEncoding::kUtf16le>, ReadBytes<Utf16leText>},
    {"units",
     [](const std::u16string& units, std::u16string& elements) {
       elements = units;
       return true;
     },
     [](const std::u16string& elements, size_t n, bool last) {
       return ReadLinePrefix(UnitText{}, elements.data(), elements.data() + n, last);
     }},
};

bool SamePrefix(const LinePrefix& a, const LinePrefix& b) { return Show(a) == Show(b); }

class LinePrefixCaseTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(LinePrefixCaseTest, EveryFormReadsTheRowsPrefix) {
  const PrefixCase& c = GetParam();
  const Policy measures[3] = {Policy{}, [] { Policy p; p.measure = Measure::kUtf8; return p; }(),
                              [] { Policy p; p.measure = Measure::kColumns; return p; }()};
  // The units' form has CR LF for its line break; the byte forms LF too.
  for (const std::u16string& after : {std::u16string(), std::u16string(u"\r\nnext"), std::u16string(u"\nnext")}) {
    for (const Form& form : kForms) {
      if (after == u"\nnext" && std::string(form.name) == "units") continue;
      std::u16string elements, quote, marker, space;
      if (!form.encode(c.text + after, elements)) continue;
      ASSERT_TRUE(form.encode(c.quote, quote) && form.encode(c.marker, marker) && form.encode(u" ", space));
      SCOPED_TRACE(std::string(form.name) + (after.empty() ? ", alone" : ", before a line break"));
      const LinePrefix whole = form.read(elements, elements.size(), true);
      EXPECT_TRUE(whole.decided);
      EXPECT_EQ(whole.quoteLevel, c.quoteLevel);
      EXPECT_EQ(whole.quoteEnd, quote.size());
      EXPECT_EQ(whole.indent, c.indent);
      EXPECT_EQ(whole.prefixEnd, quote.size() + c.indent * space.size());
      EXPECT_EQ(whole.marker, c.kind);
      EXPECT_EQ(whole.markerEnd, whole.prefixEnd + marker.size());
      EXPECT_EQ(whole.onlyPrefix, c.onlyPrefix);
      EXPECT_EQ(whole.ideographicIndent, c.ideographicIndent);
      for (int m = 0; m < 3; ++m) EXPECT_EQ(ListMarkerWidth(whole, measures[m]), c.widths[m]) << "measure " << m;
      // Cut anywhere with more to come: not decided, or decided as the whole.
      // After the line break, nothing more can change it.
      const size_t lineEnd = elements.size() - (after.empty() ? 0 : after.size() * space.size());
      for (size_t n = 0; n <= elements.size(); ++n) {
        const LinePrefix cut = form.read(elements, n, false);
        if (cut.decided) EXPECT_TRUE(SamePrefix(cut, whole)) << "cut at " << n << ": " << Show(cut) << " / " << Show(whole);
        if (!after.empty() && n >= lineEnd + 4) EXPECT_TRUE(cut.decided) << "cut at " << n;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, LinePrefixCaseTest, ::testing::ValuesIn(LoadPrefixCases()));

// Only the first kLinePrefixChars characters can be prefix: a line of
// spaces, or of quote marks, is read no further than that and one more.
TEST(LinePrefixBound, ALongRunIsPrefixOnlyUpToTheBound) {
  const Utf8Text form(false);
  const auto read = [&](const std::string& line, bool last) {
    const auto* p = reinterpret_cast<const uint8_t*>(line.data());
    return ReadLinePrefix(form, p, p + line.size(), last);
  };
  // A million spaces with more to come: decided within the reach.
  const std::string spaces(1000000, ' ');
  const LinePrefix endless = read(spaces, false);
  EXPECT_TRUE(endless.decided);
  EXPECT_EQ(endless.indent, kLinePrefixChars);
  EXPECT_FALSE(endless.onlyPrefix);
  const std::string reach(LinePrefixReach<uint8_t>(), ' ');
  EXPECT_TRUE(read(reach, false).decided);
  EXPECT_TRUE(SamePrefix(read(reach, false), endless));
  // The widest prefix, quote marks of three bytes up to the bound: decided
  // with the reach and not before.
  std::string wide;
  for (uint32_t k = 0; k < kLinePrefixChars; ++k) wide += "＞";
  wide += "xxxx";
  ASSERT_EQ(wide.size(), LinePrefixReach<uint8_t>());
  EXPECT_TRUE(read(wide, false).decided);
  EXPECT_EQ(read(wide, false).quoteLevel, kLinePrefixChars);
  EXPECT_FALSE(read(wide.substr(0, wide.size() - 1), false).decided);
  // Exactly the bound of spaces and nothing after: only its prefix; one more
  // space is text.
  EXPECT_TRUE(read(std::string(kLinePrefixChars, ' ') + "\n", true).onlyPrefix);
  EXPECT_FALSE(read(std::string(kLinePrefixChars + 1, ' ') + "\n", true).onlyPrefix);
  EXPECT_EQ(read(std::string(kLinePrefixChars + 1, ' ') + "\n", true).indent, kLinePrefixChars);
  // A marker must end within the bound, its spaces are counted up to it.
  EXPECT_EQ(read(std::string(kLinePrefixChars - 2, ' ') + "- x", true).marker, ListMarkerKind::kBullet);
  EXPECT_EQ(read(std::string(kLinePrefixChars - 1, ' ') + "- x", true).marker, ListMarkerKind::kNone);
  const LinePrefix spaced = read("-" + std::string(100, ' ') + "x", true);
  EXPECT_EQ(spaced.marker, ListMarkerKind::kBullet);
  EXPECT_EQ(spaced.markerSpaces, kLinePrefixChars - 1);
  // Quote marks likewise.
  const LinePrefix quotes = read(std::string(200, '>') + "x", true);
  EXPECT_EQ(quotes.quoteLevel, kLinePrefixChars);
  EXPECT_FALSE(quotes.onlyPrefix);
}

}  // namespace
}  // namespace kamiori::test
