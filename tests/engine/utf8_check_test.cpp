// The UTF-8 check against the table of well-formed byte sequences, written
// down here independently of it, at every position of blocks long enough for
// its 64-byte windows, and cut at every length.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/encoding/utf8_check.h"
#include "invalid_utf8.h"

namespace kamiori {
namespace {

// The well-formed sequences: for each lead byte range, the range of the
// second byte; the rest are 80..BF.
struct Form {
  uint8_t leadLow, leadHigh, secondLow, secondHigh;
  int length;
};

constexpr Form kForms[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// Bytes of whole, well-formed characters from the start, and whether what
// follows is a fault (rather than a character cut short by the end).
struct Reference {
  size_t valid;
  bool fault;
};

Reference Check(const std::vector<uint8_t>& s, bool last) {
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t b = s[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    const Form* form = nullptr;
    for (const Form& f : kForms) {
      if (b >= f.leadLow && b <= f.leadHigh) form = &f;
    }
    if (!form) return {i, true};
    for (int k = 1; k < form->length; ++k) {
      if (i + k == s.size()) return {i, last};
      const uint8_t c = s[i + k];
      const bool ok = k == 1 ? c >= form->secondLow && c <= form->secondHigh : c >= 0x80 && c <= 0xBF;
      if (!ok) return {i, true};
    }
    i += form->length;
  }
  return {i, false};
}

// Characters of every length, the Japanese ones most often.
std::vector<uint8_t> RandomText(std::mt19937& rng, size_t length) {
  static const std::vector<std::string> kPieces = {
      "a", "Z", "\n", "\r\n", " ", "\xC3\xA9", "\xE3\x81\x82", "\xE6\x97\xA5", "\xEF\xBC\x81",
      "\xE3\x80\x81", "\xE0\xA4\x85", "\xED\x9F\xBF", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};
  std::vector<uint8_t> text;
  std::uniform_int_distribution<int> pick(0, 99);
  while (text.size() < length) {
    const int r = pick(rng);
    const std::string& piece = r < 50 ? kPieces[6 + r % 4] : kPieces[r % kPieces.size()];
    text.insert(text.end(), piece.begin(), piece.end());
  }
  return text;
}

TEST(CheckUtf8Test, AgreesWithTheTableAtEveryPosition) {
  std::mt19937 rng(64);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> text = RandomText(rng, std::uniform_int_distribution<size_t>(0, 300)(rng));
    if (round % 4 != 0) {
      const std::string& fault = test::InvalidUtf8()[round % test::InvalidUtf8().size()];
      // Anywhere, also inside a character, so that a window may begin in it.
      const size_t at = std::uniform_int_distribution<size_t>(0, text.size())(rng);
      text.insert(text.begin() + at, fault.begin(), fault.end());
    }
    for (bool last : {false, true}) {
      const Reference expected = Check(text, last);
      const TextCheck got = CheckUtf8(text.data(), text.size(), last);
      ASSERT_EQ(got.valid, expected.valid) << "round " << round << " last " << last;
      ASSERT_EQ(got.problem != nullptr, expected.fault) << "round " << round << " last " << last;
    }
  }
}

TEST(CheckUtf8Test, CutAtEveryLength) {
  std::mt19937 rng(65);
  const std::vector<uint8_t> text = RandomText(rng, 400);
  for (size_t n = 0; n <= text.size(); ++n) {
    const std::vector<uint8_t> cut(text.begin(), text.begin() + n);
    for (bool last : {false, true}) {
      const Reference expected = Check(cut, last);
      const TextCheck got = CheckUtf8(cut.data(), n, last);
      ASSERT_EQ(got.valid, expected.valid) << n;
      ASSERT_EQ(got.problem != nullptr, expected.fault) << n;
      if (!last) ASSERT_LE(n - got.valid, 3u) << n;
    }
  }
}

TEST(CheckUtf8Test, SaysWhatIsWrong) {
  const struct {
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"\x80", "UTF-8 continuation byte without a lead byte"},
      {"\xFE", "byte that UTF-8 never uses"},
      {"\xE3\x81z", "UTF-8 sequence cut short"},
      {"\xE3\x81", "UTF-8 sequence cut short by the end of the input"},
      {"\xC1\xBF", "overlong UTF-8 form"},
      {"\xED\xB0\x80", "surrogate encoded in UTF-8"},
      {"\xF4\x90\x80\x80", "UTF-8 form beyond U+10FFFF"},
  };
  for (const auto& c : cases) {
    // Alone, and after enough text for the fast windows.
    for (const std::string& before : {std::string(), std::string(100, 'a')}) {
      const std::string text = before + c.bytes;
      const TextCheck got = CheckUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size(), true);
      EXPECT_EQ(got.valid, before.size());
      ASSERT_NE(got.problem, nullptr);
      EXPECT_STREQ(got.problem, c.problem);
    }
  }
}

}  // namespace
}  // namespace kamiori
