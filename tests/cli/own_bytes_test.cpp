// What the command line promises a file's bytes, in every encoding it
// re-breaks straight on them, with every rule or none, at every width: the
// result is the input with line breaks (and padding) put in, and with
// --indent the prefix of a text line at the start of each line that goes on
// with it, and with words the spaces at a break taken out. Taking those out
// of the result (and the spaces out of the input) gives the input byte for byte,
// line by line, whether the text comes whole, in small pieces or in split
// blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bytes_in_pieces.h"
#include "cp932_bytes.h"
#include "engine/forms/cp932_text.h"
#include "engine/planned/line_prefix.h"
#include "engine/forms/utf16le_text.h"
#include "engine/forms/utf8_text.h"
#include "random_text.h"
#include "run_kamiori.h"

namespace kamiori::testing {
namespace {

using test::ElementsOf;
using test::Utf8Result;

// A random text of the encoding; in code page 932 with both codes of every
// character that has two.
std::string RandomIn(ByteEncoding encoding, std::mt19937& rng, size_t length) {
  switch (encoding) {
    case ByteEncoding::kUtf8: return ToUtf8(RandomText(rng, length));
    case ByteEncoding::kUtf16le: return ToBytes(RandomUtf16(rng, length));
    case ByteEncoding::kCp932: break;
  }
  const std::vector<std::string>& twoCodes = test::TwoCodeForms();
  std::uniform_int_distribution<size_t> pick(0, twoCodes.size() - 1);
  std::string text;
  while (text.size() < length) {
    text += RandomCp932(rng, 8);
    text += twoCodes[pick(rng)];
  }
  return text;
}

// What the lines that go on with a text line begin with, in elements: the
// line's quote marks and indentation (its first `end` elements) and a list
// item's hanging indent; nothing where the prefix leaves no width, as it is
// text then.
struct Repeated {
  size_t end = 0;
  size_t spaces = 0;
};

template <typename Form>
Repeated RepeatedPrefix(const Form& form, const uint8_t* p, const uint8_t* end, const Policy& policy,
                        int32_t width) {
  const LinePrefix prefix = ReadLinePrefix(form, p, end, true);
  if (prefix.onlyPrefix || prefix.markerEnd == 0) return {};
  // Quote marks and spaces: only `＞` is wider than 1, in any measure.
  int32_t prefixWidth = 0;
  for (const uint8_t* q = p; q < p + prefix.prefixEnd;) {
    const PlanChar c = form.Scan(q, end);
    prefixWidth += c.code == U'＞' ? (policy.measure == Measure::kUtf8 ? 3 : 2) : 1;
    q += c.length;
  }
  const int32_t spaces = ListMarkerWidth(prefix, policy);
  if (prefixWidth + spaces >= width) return {};
  return {prefix.prefixEnd, static_cast<size_t>(spaces)};
}

Repeated RepeatedPrefix(ByteEncoding encoding, const std::string& text, size_t from, size_t to,
                        const Policy& policy, int32_t width) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  switch (encoding) {
    case ByteEncoding::kUtf8: return RepeatedPrefix(Utf8Text(false), bytes + from, bytes + to, policy, width);
    case ByteEncoding::kCp932: return RepeatedPrefix(Cp932Text(false), bytes + from, bytes + to, policy, width);
    case ByteEncoding::kUtf16le: break;
  }
  Repeated r = RepeatedPrefix(Utf16leText(false), bytes + 2 * from, bytes + 2 * to, policy, width);
  r.end /= 2;
  return r;
}

// The result's lines, without the written line breaks and the padding.
std::vector<std::u16string> WrittenLines(const std::u16string& result, bool crlf, char16_t pad) {
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i < result.size(); ++i) {
    if (result[i] == u'\n' || (crlf && result[i] == u'\r' && i + 1 < result.size() && result[i + 1] == u'\n')) {
      i += result[i] == u'\r';
      lines.emplace_back();
    } else if (pad == 0 || result[i] != pad) {
      lines.back() += result[i];
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// Walks the text's lines (ended by LF or CR LF) and the result's alongside:
// each text line is the result's next line, and the lines after it, with
// the repeated prefix taken from their start, up to the line's end.
void ExpectOwnBytes(ByteEncoding encoding, const std::string& text, const Utf8Result& result, bool crlf,
                    const Policy& policy, int32_t width, const std::string& what) {
  ASSERT_FALSE(result.contractBroken) << what;
  ASSERT_TRUE(result.ok) << what;
  const std::u16string in = ElementsOf(encoding, text);
  const std::vector<std::u16string> written = WrittenLines(ElementsOf(encoding, result.bytes), crlf, policy.pad);
  size_t next = 0;
  for (size_t start = 0; start < in.size();) {
    const size_t end = std::min(in.find(u'\n', start), in.size());
    const size_t lineEnd = end < in.size() && end > start && in[end - 1] == u'\r' ? end - 1 : end;
    const Repeated r = policy.indent ? RepeatedPrefix(encoding, text, start, lineEnd, policy, width) : Repeated{};
    const std::u16string repeated = in.substr(start, r.end) + std::u16string(r.spaces, u' ');
    std::u16string rest = in.substr(start, lineEnd - start);
    const std::string at = what + " text line at " + std::to_string(start);
    for (bool first = true; first || !rest.empty(); first = false) {
      ASSERT_LT(next, written.size()) << at;
      std::u16string piece = written[next++];
      if (!first) {
        ASSERT_EQ(piece.compare(0, repeated.size(), repeated), 0) << at << " result line " << next;
        piece.erase(0, repeated.size());
      }
      // With words, indentation that the first word does not fit after
      // goes with the break at its end.
      if (first && policy.Words() && rest.compare(0, piece.size(), piece) != 0) {
        rest.erase(0, std::min(rest.find_first_not_of(u' '), rest.size()));
      }
      ASSERT_EQ(rest.compare(0, piece.size(), piece), 0) << at << " result line " << next;
      rest.erase(0, piece.size());
      // With words the spaces at a break go, but for one that a mark joins,
      // which begins the next line after its repeated prefix.
      if (policy.Words() && !rest.empty()) {
        const size_t spaces = std::min(rest.find_first_not_of(u' '), rest.size());
        const bool keepsOne = spaces > 0 && spaces < rest.size() && next < written.size() &&
                              written[next].size() > repeated.size() && written[next][repeated.size()] == u' ';
        rest.erase(0, keepsOne ? spaces - 1 : spaces);
      }
    }
    start = end + 1;
  }
  ASSERT_EQ(next, written.size()) << what;
}

TEST(OwnBytesTest, ResultIsTheInputWithLineBreaksAndPaddingPutIn) {
  std::mt19937 rng(61);
  for (int round = 0; round < 900; ++round) {
    const ByteEncoding encoding = kByteEncodings[round % 3];
    const std::string text = RandomIn(encoding, rng, std::uniform_int_distribution<size_t>(0, 300)(rng));
    // The padding must be told apart from the text's own characters.
    ASSERT_EQ(ElementsOf(encoding, text).find(u'#'), std::u16string::npos);
    const int32_t width = std::uniform_int_distribution<int32_t>(1, round % 4 ? 16 : 80)(rng);
    const bool crlf = rng() % 2;
    Policy policy = round % 5 ? RandomRules(rng, kFilePolicy) : kFilePolicy;
    const std::string what = "round " + std::to_string(round) + " width " + std::to_string(width);
    for (size_t piece : {size_t{1}, size_t{13}, text.size() + 1}) {
      ExpectOwnBytes(encoding, text, test::BytesInPieces(encoding, text, width, crlf, piece, policy), crlf,
                     policy, width, what + " piece " + std::to_string(piece));
    }
    ExpectOwnBytes(encoding, text, test::BytesInHalves(encoding, text, width, crlf, 96, 16, round % 2, policy),
                   crlf, policy, width, what + " in halves");
  }
}

}  // namespace
}  // namespace kamiori::testing
