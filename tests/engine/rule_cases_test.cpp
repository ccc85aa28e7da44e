// Runs every row of rule_cases.txt, the rules beyond the window's, through
// the core as a whole text and one unit at a time, through the stream
// reshaper in pieces, and on the text's own bytes in UTF-8, code page 932
// and UTF-16LE (where the row's text has that form), whole and a byte at a
// time.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "case_text.h"
#include "cp932_bytes.h"
#include "utf.h"
#include "kamiori/byte_reshaper.h"
#include "kamiori/cp932.h"
#include "kamiori/reshaper.h"
#include "kamiori/stream_reshaper.h"

namespace kamiori::test {
namespace {

// One row of the table, already parsed: `line` is its place in rule_cases.txt and serves only to
// name the test and its failures, while `text` and `expected` are what ParseUnits made of their
// fields.
struct RuleCase {
  int line;
  Policy policy;
  std::u16string text;
  int32_t width;
  std::u16string expected;
};

// Starts from kFilePolicy and lets each word change only its own fields, so an empty rules field
// leaves the file policy as it is. Where two words set the same field the later wins: "jis pad
// pad=#" ends with '#' as the pad.
Policy ParseRules(const std::string& rules) {
  Policy policy = kFilePolicy;
  std::istringstream words(rules);
  std::string w;
  while (words >> w) {
    if (w == "fit") {
      policy.fit = true;
    } else if (w == "jis") {
      policy.kinsoku = Kinsoku::kJis;
    } else if (w == "words") {
      policy.words = true;
    } else if (w == "phrases") {
      policy.phrases = true;
    } else if (w == "indent") {
      policy.indent = true;
    } else if (w == "pad") {
      // Words are split at white space, so a space cannot be written as "pad=" and a character;
      // the bare word stands for it.
      policy.pad = u' ';
    } else if (w.rfind("pad=", 0) == 0 && w.size() == 5) {
      // The size test admits exactly one byte after "pad=". "pad=" alone or "pad=ab" falls through
      // to the throw below.
      policy.pad = static_cast<char16_t>(w[4]);
    } else if (w == "utf-8") {
      policy.measure = Measure::kUtf8;
    } else if (w == "columns") {
      policy.measure = Measure::kColumns;
    } else if (w == "ambiguous-wide") {
      policy.ambiguousWide = true;
    } else if (w == "box") {
      // Copies the five edge fields one by one instead of assigning kBoxPolicy, so that rules read
      // before this word survive: "fit box" and "box fit" give the same policy.
      policy.keepsFirstBreak = kBoxPolicy.keepsFirstBreak;
      policy.dropsEmptyLastLine = kBoxPolicy.dropsEmptyLastLine;
      policy.endsLineAfterMark = kBoxPolicy.endsLineAfterMark;
      policy.keepsMarkAfterBreak = kBoxPolicy.keepsMarkAfterBreak;
      policy.keepsLoneCr = kBoxPolicy.keepsLoneCr;
    } else {
      // A misspelt rule must not run quietly under a policy the row did not ask for.
      throw std::invalid_argument("unknown rule: " + w);
    }
  }
  return policy;
}

std::vector<RuleCase> LoadRuleCases() {
  std::vector<RuleCase> cases;
  for (const CaseRow& row : ReadCaseFile(KAMIORI_CASE_DIR "/rule_cases.txt")) {
    // The fields are rules, text, width and expected result, in that order. A row with fewer makes
    // at() throw, and a width that does not begin with a number makes stoi throw.
    cases.push_back({row.line, ParseRules(row.fields.at(0)), ParseUnits(row.fields.at(1)),
                     std::stoi(row.fields.at(2)), ParseUnits(row.fields.at(3))});
  }
  return cases;
}

class StringSink : public UnitSink {
 public:
  void Put(const char16_t* units, size_t n) override { text.append(units, n); }
  std::u16string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RuleCase.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << "rule_cases.txt line " << c.line; }

class RuleCaseTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCaseTest, CoreGivesTheExpectedLines) {
  const RuleCase& c = GetParam();
  ASSERT_TRUE(c.policy.PlansLines());
  EXPECT_EQ(ShowUnits(Reshape(c.text, c.width, c.policy)), ShowUnits(c.expected));
}

TEST_P(RuleCaseTest, OneUnitChunksGiveTheSameResult) {
  const RuleCase& c = GetParam();
  Reshaper reshaper(c.width, c.policy);
  // Room for two lines, so a call may have to stop before all its output is written; `pending`
  // holds the units not yet consumed.
  std::u16string pending, out, buffer(2 * reshaper.LineRoom(), u'\0');
  for (size_t i = 0; !reshaper.Finished(); ++i) {
    // Turns true one round after the last unit was added, or at once for an empty text. From then
    // on nothing is added, and the calls repeat with `last` set until Finished().
    const bool last = i >= c.text.size();
    if (!last) pending += c.text[i];
    const Reshaper::Progress p = reshaper.Run(pending.data(), pending.size(), last, buffer.data(), buffer.size());
    out.append(buffer, 0, p.written);
    pending.erase(0, p.consumed);
  }
  EXPECT_EQ(ShowUnits(out), ShowUnits(c.expected));
}

TEST_P(RuleCaseTest, StreamInPiecesGivesTheSameResult) {
  const RuleCase& c = GetParam();
  // The sizes put the cuts at different places, among them inside a CR LF or a surrogate pair. A
  // text of 8 units in pieces of 3 arrives as 3, 3 and 2.
  for (size_t piece : {1, 2, 3, 7}) {
    StringSink sink;
    StreamReshaper stream(c.width, sink, c.policy);
    for (size_t i = 0; i < c.text.size(); i += piece) {
      stream.Write(c.text.data() + i, std::min(piece, c.text.size() - i));
    }
    stream.Finish();
    EXPECT_EQ(ShowUnits(sink.text), ShowUnits(c.expected)) << "pieces of " << piece;
  }
}

// The row's text in an encoding of bytes; false where it has none there (a
// lone surrogate, a character without an exact CP932 form), or where its
// lines differ there (an LF alone is a character of the units only).
bool ToBytes(ByteEncoding encoding, const std::u16string& units, std::string& bytes) {
  // All units are checked before `bytes` is touched, so a false result leaves it unchanged. D83D
  // DE00 passes, as each half finds its partner beside it; either half alone fails.
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] == u'\n' && (i == 0 || units[i - 1] != u'\r')) return false;
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    if (low && (i == 0 || units[i - 1] < 0xD800 || units[i - 1] > 0xDBFF)) return false;
    if (high && (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)) return false;
    // CP932 refuses even a well-formed pair, and the order of the tests keeps surrogates away from
    // IsExact.
    if (encoding == ByteEncoding::kCp932 && (high || low || !cp932::IsExact(units[i]))) return false;
  }
  if (encoding == ByteEncoding::kUtf8) {
    bytes = ToUtf8(units);
    return true;
  }
  bytes.clear();
  if (encoding == ByteEncoding::kUtf16le) {
    for (char16_t unit : units) {
      // Low byte first: U+3042 becomes 42 30.
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    return true;
  }
  bytes = Cp932Bytes(units);
  return true;
}

// The bytes fed `piece` at a time, each call given the whole characters
// that have come, with the room of one line to write into.
std::string RunBytes(ByteEncoding encoding, const std::string& text, const RuleCase& c, size_t piece) {
  ByteReshaper reshaper(encoding, c.width, true, c.policy);
  std::string pending, out;
  std::vector<uint8_t> buffer(reshaper.LineRoom());
  for (size_t at = 0;;) {
    const size_t k = std::min(piece, text.size() - at);
    pending.append(text, at, k);
    at += k;
    const bool last = at == text.size();
    const size_t n = pending.size();
    // The reshaper gets kPadding bytes of slack after the text. `n` keeps the real length, and the
    // pointer is taken only after this resize, which may move the string.
    pending.resize(n + ByteReshaper::kPadding, '\0');
    const auto* bytes = reinterpret_cast<const uint8_t*>(pending.data());
    // Bytes of a character still incomplete lie beyond `valid` and wait in `pending`.
    const size_t valid = CheckText(encoding, bytes, n, last).valid;
    size_t consumed = 0;
    // The buffer has room for one line, so a piece can need several calls. A call may consume
    // without writing or write without consuming; only one that does neither ends the loop.
    for (;;) {
      const ByteReshaper::Progress p =
          reshaper.Run(bytes + consumed, valid - consumed, last, buffer.data(), buffer.size());
      out.append(reinterpret_cast<const char*>(buffer.data()), p.written);
      consumed += p.consumed;
      if (p.consumed == 0 && p.written == 0) break;
    }
    // The padding has to go before the next piece is appended, or its zeros would stand in the
    // middle of the text.
    pending.resize(n);
    pending.erase(0, consumed);
    if (last) return out;
  }
}

TEST_P(RuleCaseTest, BytesGiveTheSameResult) {
  const RuleCase& c = GetParam();
  for (const ByteEncoding encoding : kByteEncodings) {
    std::string text, expected;
    // Both the text and the expected result need a form in this encoding; otherwise the row is
    // passed over for it without a failure.
    if (!ToBytes(encoding, c.text, text) || !ToBytes(encoding, c.expected, expected)) continue;
    const char* const name = encoding == ByteEncoding::kUtf8    ? "UTF-8"
                             : encoding == ByteEncoding::kCp932 ? "CP932"
                                                                : "UTF-16LE";
    // A piece longer than the text brings all of it in the first round.
    EXPECT_EQ(RunBytes(encoding, text, c, text.size() + 1), expected) << name << " whole";
    EXPECT_EQ(RunBytes(encoding, text, c, 1), expected) << name << " a byte at a time";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RuleCaseTest, ::testing::ValuesIn(LoadRuleCases()),
                         [](const auto& info) { return "line" + std::to_string(info.param.line); });

}  // namespace
}  // namespace kamiori::test
