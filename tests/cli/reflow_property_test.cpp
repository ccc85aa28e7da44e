// --reflow on random mail-like texts: paragraphs at quote levels 0 to 3,
// indented, list items of every kind, Japanese and English words, wrapped at
// one width with their prefixes repeated, then re-flowed at another in any
// encoding, with any of --fit, --pad, --measure and --kinsoku jis. What must
// hold, whatever the widths:
// - nothing is lost: without spaces, line breaks, quote marks and padding,
//   the result's characters are the text's;
// - each paragraph keeps its quote level, in order: the quote levels of the
//   lines that hold text beyond their quote marks and spaces, a run of equal
//   ones taken once, are the text's, where every paragraph's prefix (with
//   its list marker) is narrower than the width (a wider one is text);
// - with --fit or --pad no line is wider than the width, except one that
//   holds one character after its prefix (its quote marks, spaces and list
//   marker): a prefix narrower than the width always takes one; with --pad
//   every other line is exactly as wide;
// - without --pad, re-flowing the result at the same width gives it again,
//   on these texts, whose spaces stand between narrow characters only and
//   whose list markers begin items only, where the join kept no line that
//   the writer ended early (its own result joined again stays as it is):
//   the line before such a line, re-broken at another width, can come out
//   full, and the line then reads as one that a wrapper went on from.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cli/input.h"
#include "kamiori/paragraph_join.h"
#include "lib/reflow_rebreaker.h"
#include "engine/unicode/east_asian_width.h"
#include "text_forms.h"

namespace kamiori::testing {
namespace {

const std::vector<std::u16string> kMarkers = {u"・", u"※",   u"- ",  u"* ",     u"+ ",    u"1. ",
                                              u"12) ", u"１．", u"3、", u"(1) ", u"（２）", u"①"};

bool IsQuoteMark(char16_t c) { return c == u'>' || c == u'＞'; }
bool IsLatin(char16_t c) { return c < 0x80; }

int32_t CharWidth(char16_t c, Measure measure) {
  switch (measure) {
    case Measure::kCp932: return cp932::Encode(c) > 0xFF ? 2 : 1;
    case Measure::kUtf8: return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    case Measure::kColumns: return ColumnWidth(c, false);
  }
  return 0;
}

int32_t Width(const std::u16string& text, Measure measure) {
  int32_t width = 0;
  for (const char16_t c : text) width += CharWidth(c, measure);
  return width;
}

struct Paragraph {
  std::u16string quote;   // the quote marks as written, with their spaces
  int level = 0;
  std::u16string indent;  // ASCII spaces
  std::u16string marker;  // a list marker with its spaces; empty for none
  std::vector<std::u16string> words;  // one Japanese character, or one English word
};

// A random mail-like text, as paragraphs and the lines between them (empty,
// or quote marks only).
struct MailText {
  std::vector<Paragraph> paragraphs;
  std::vector<std::u16string> before;  // before each paragraph: lines without text
};

Paragraph RandomParagraph(std::mt19937& rng) {
  static const std::u16string kJapanese = u"あいうえおかきくけこ日本語見積書確認願納期来月末、。";
  static const std::vector<std::u16string> kEnglish = {u"Hello", u"world", u"the", u"report,", u"is", u"ready.",
                                                       u"Kamiori", u"mail", u"a", u"thanks"};
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  Paragraph p;
  p.level = pick(4);
  for (int i = 0; i < p.level; ++i) {
    p.quote += pick(3) ? u'>' : u'＞';
    if (pick(2)) p.quote += u' ';
  }
  p.indent.assign(pick(4) == 0 ? pick(4) : 0, u' ');
  if (pick(3) == 0) p.marker = kMarkers[pick(static_cast<int>(kMarkers.size()))];
  if (p.marker.empty() && pick(6) == 0) p.words.push_back(u"\u3000");
  for (int n = 1 + pick(14); n > 0; --n) {
    if (pick(2)) {
      for (int k = 1 + pick(6); k > 0; --k) p.words.push_back(std::u16string(1, kJapanese[pick(static_cast<int>(kJapanese.size()))]));
    } else {
      p.words.push_back(kEnglish[pick(static_cast<int>(kEnglish.size()))]);
    }
  }
  return p;
}

MailText RandomMail(std::mt19937& rng) {
  MailText mail;
  for (int n = 1 + static_cast<int>(rng() % 7); n > 0; --n) {
    std::u16string between;
    switch (rng() % 4) {
      case 0: between = u"\n"; break;
      case 1: between = rng() % 2 ? u">\n" : u"> >\n"; break;
      default: break;
    }
    mail.before.push_back(between);
    mail.paragraphs.push_back(RandomParagraph(rng));
  }
  return mail;
}

// The text as a user wraps it: greedy lines of `width` at most (one word at
// least), each line going on with the paragraph's quote marks and
// indentation, and a list item's with spaces as wide as its marker; one
// space between two English words, none elsewhere.
std::u16string Wrap(const MailText& mail, int32_t width, Measure measure) {
  std::u16string text;
  for (size_t i = 0; i < mail.paragraphs.size(); ++i) {
    const Paragraph& p = mail.paragraphs[i];
    text += mail.before[i];
    const std::u16string hanging(static_cast<size_t>(Width(p.marker, measure)), u' ');
    std::u16string line = p.quote + p.indent + p.marker;
    bool empty = true;
    for (size_t w = 0; w < p.words.size(); ++w) {
      const std::u16string& word = p.words[w];
      const bool spaced = w > 0 && IsLatin(p.words[w - 1].back()) && IsLatin(word[0]);
      const std::u16string piece = (spaced ? u" " : u"") + word;
      if (!empty && Width(line + piece, measure) > width) {
        text += line + u"\n";
        line = p.quote + p.indent + hanging + word;
      } else {
        line += piece;
      }
      empty = false;
    }
    text += line + u"\n";
  }
  return text;
}

struct ReflowRun {
  ByteEncoding encoding;
  int32_t width;
  bool crlf;
  Policy policy;
};

std::string Reflow(const ReflowRun& run, const std::string& bytes) {
  struct Sink : kamiori::ByteSink {
    std::string bytes;
    void Write(const uint8_t* p, size_t n) override { bytes.append(reinterpret_cast<const char*>(p), n); }
  } sink;
  kamiori::ReflowRebreaker rebreaker(run.encoding, run.width, run.crlf, run.policy, sink, Threads::kTwo);
  std::string in = bytes;
  in.append(kBlockPadding, '\0');
  const kamiori::Rebreaker::Progress p = rebreaker.Take(reinterpret_cast<const uint8_t*>(in.data()), bytes.size(), true, [] {});
  EXPECT_EQ(p.consumed, bytes.size());
  EXPECT_EQ(p.problem, nullptr);
  return sink.bytes;
}

std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (const char16_t c : text) {
    if (c == u'\n') {
      if (!line.empty() && line.back() == u'\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The characters that must come through: all but spaces, line breaks, quote
// marks and padding.
std::u16string Kept(const std::u16string& text, char16_t pad) {
  std::u16string kept;
  for (const char16_t c : text) {
    if (c != u' ' && c != u'\r' && c != u'\n' && !IsQuoteMark(c) && c != pad) kept += c;
  }
  return kept;
}

// A line's quote level, what follows its quote marks and spaces (`body`),
// and what follows a list marker there too (`rest`); without padding.
struct LineParts {
  int level = 0;
  std::u16string body;
  std::u16string rest;
};

LineParts Split(const std::u16string& line, char16_t pad) {
  LineParts parts;
  size_t i = 0;
  while (i < line.size() && IsQuoteMark(line[i])) {
    ++parts.level;
    ++i;
    if (i < line.size() && line[i] == u' ') ++i;
  }
  while (i < line.size() && line[i] == u' ') ++i;
  size_t end = line.size();
  while (end > i && pad != 0 && line[end - 1] == pad) --end;
  parts.body = line.substr(i, end - i);
  for (const std::u16string& marker : kMarkers) {
    if (line.compare(i, marker.size(), marker) == 0) {
      i += marker.size();
      break;
    }
  }
  while (i < line.size() && line[i] == u' ') ++i;
  parts.rest = i < end ? line.substr(i, end - i) : u"";
  return parts;
}

// The runs of ASCII characters in the lines' text, after their prefixes.
std::set<std::u16string> AsciiWords(const std::vector<std::u16string>& lines) {
  std::set<std::u16string> words;
  for (const std::u16string& line : lines) {
    const std::u16string rest = Split(line, 0).rest;
    for (size_t i = 0; i < rest.size();) {
      const auto ascii = [](char16_t c) { return c > u' ' && c < 0x7F; };
      size_t end = i;
      while (end < rest.size() && ascii(rest[end])) ++end;
      if (end > i) words.insert(rest.substr(i, end - i));
      i = std::max(end, i + 1);
    }
  }
  return words;
}

// The quote levels of the lines that hold text, a run of equal ones taken once.
std::vector<int> Levels(const std::vector<std::u16string>& lines, char16_t pad) {
  std::vector<int> levels;
  for (const std::u16string& line : lines) {
    const LineParts parts = Split(line, pad);
    if (parts.body.empty()) continue;
    if (levels.empty() || levels.back() != parts.level) levels.push_back(parts.level);
  }
  return levels;
}

ReflowRun RandomRun(std::mt19937& rng) {
  ReflowRun run{kForms[rng() % 3].encoding, 1 + static_cast<int32_t>(rng() % 40), rng() % 2 == 0, kFilePolicy};
  Policy& policy = run.policy;
  policy.indent = policy.words = true;
  policy.fit = rng() % 3 == 0;
  switch (rng() % 6) {
    case 0: policy.pad = u' '; break;
    case 1: policy.pad = u'#'; break;
    default: break;
  }
  policy.measure = static_cast<Measure>(rng() % 3);
  if (rng() % 3 == 0) policy.kinsoku = Kinsoku::kJis;
  return run;
}

TEST(ReflowPropertyTest, MailLikeTexts) {
  std::mt19937 rng(27);
  for (int round = 0; round < 3000; ++round) {
    const MailText mail = RandomMail(rng);
    const ReflowRun run = RandomRun(rng);
    const Policy& policy = run.policy;
    std::u16string text = Wrap(mail, 8 + static_cast<int32_t>(rng() % 40), policy.measure);
    if (run.crlf) {
      for (size_t at = 0; (at = text.find(u'\n', at)) != std::u16string::npos; at += 2) text.insert(at, 1, u'\r');
    }
    std::string bytes, again;
    ASSERT_TRUE(Encode(run.encoding, text, bytes));
    const std::u16string result = Decode(run.encoding, Reflow(run, bytes));
    const std::vector<std::u16string> lines = Lines(result);
    const std::string what = "round " + std::to_string(round) + " width " + std::to_string(run.width) + "\n" +
                             ToUtf8(text) + "gave\n" + ToUtf8(result);

    ASSERT_EQ(Kept(result, policy.pad), Kept(text, policy.pad)) << what;

    bool prefixesFit = true;
    for (const Paragraph& p : mail.paragraphs) {
      prefixesFit = prefixesFit && Width(p.quote + p.indent + p.marker, policy.measure) < run.width;
    }
    if (prefixesFit) ASSERT_EQ(Levels(lines, policy.pad), Levels(Lines(text), 0)) << what;

    if (policy.fit || policy.pad) {
      for (const std::u16string& line : lines) {
        const int32_t width = Width(line, policy.measure);
        const LineParts parts = Split(line, policy.pad);
        // One character after a prefix, or alone: a quote mark or a marker
        // is text where its prefix leaves no width.
        std::u16string bare = line;
        bare.erase(std::remove_if(bare.begin(), bare.end(), [&](char16_t c) { return c == u' ' || c == policy.pad; }),
                   bare.end());
        const bool oneCharacter = parts.rest.size() == 1 || parts.body.size() == 1 || bare.size() == 1;
        ASSERT_TRUE(width <= run.width || oneCharacter) << ToUtf8(line) << " is " << width << " wide; " << what;
        if (policy.pad && width != run.width) ASSERT_TRUE(width > run.width && oneCharacter) << what;
      }
    }

    // Again, the same lines; but a word cut in two (one that kinsoku left
    // no whole place for) reads as two words when its lines are joined.
    const std::string joined = JoinParagraphs(run.encoding, bytes, policy);
    const bool keptEarlyLines = JoinParagraphs(run.encoding, joined, policy) != joined;
    if (prefixesFit && !policy.pad && !keptEarlyLines &&
        std::ranges::includes(AsciiWords(Lines(text)), AsciiWords(lines))) {
      ASSERT_TRUE(Encode(run.encoding, result, again));
      ASSERT_EQ(ToUtf8(Decode(run.encoding, Reflow(run, again))), ToUtf8(result)) << what;
    }
  }
}

}  // namespace
}  // namespace kamiori::testing
