// Forms of single units and bytes whose Windows conversion is known.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "kamiori/cp932.h"

namespace kamiori::cp932 {
namespace {

// One unit with the form Encode must give it. The form is a single byte, or lead << 8 | trail when
// above FF.
struct EncodeCase {
  char16_t unit;
  uint16_t form;
  // True when the form decodes back to this same unit. It tells u'?' with its own 3F from a unit
  // that gets 3F for want of a form.
  bool exact;
};

// Names a case by its unit, U+3042 as U3042. Googletest allows no plus sign in a test name and
// wants each name once in an instantiation, so a unit may be listed only once in each list below.
std::string UnitName(char16_t unit) {
  char name[8];
  std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(unit));
  return name;
}

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodeCase; otherwise a failure shows the case as raw bytes. The yen sign case prints as "U+00A5
// -> 5C (not exact)".
void PrintTo(const EncodeCase& c, std::ostream* os) {
  char text[40];
  std::snprintf(text, sizeof text, "U+%04X -> %X%s", static_cast<unsigned>(c.unit), c.form,
                c.exact ? "" : " (not exact)");
  *os << text;
}

// Holds no state; its name ties the test body below to the four lists of cases that follow, and
// the body runs once for each case.
class EncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, GivesWindowsForm) {
  const EncodeCase& c = GetParam();
  // Both checks are needed: U+00A5 and the backslash share the form 5C, and only IsExact tells
  // them apart. Neither stops the test, so a failure reports both.
  EXPECT_EQ(Encode(c.unit), c.form);
  EXPECT_EQ(IsExact(c.unit), c.exact);
}

// Units that survive the way there and back. The user-defined bounds follow from the layout: ten
// lead bytes F0..F9 with 188 trail bytes each (40..7E and 80..FC) make 1880, or 758 hex, forms, so
// U+E000 at F040 leads to U+E757 at F9FC.
INSTANTIATE_TEST_SUITE_P(
    Exact, EncodeTest,
    testing::Values(EncodeCase{u'\u3042', 0x82A0, true},  // あ
                    EncodeCase{u'\u6F22', 0x8ABF, true},  // 漢
                    EncodeCase{u'\u3001', 0x8141, true},  // 、
                    EncodeCase{u'\u3002', 0x8142, true},  // 。
                    EncodeCase{u'\uFF09', 0x816A, true},  // ）
                    EncodeCase{u'\uFF08', 0x8169, true},  // （
                    EncodeCase{u'\uFF0C', 0x8143, true},  // ，
                    EncodeCase{u'\uFF0E', 0x8144, true},  // ．
                    EncodeCase{u'\u300D', 0x8176, true},  // 」
                    EncodeCase{u'\u3000', 0x8140, true},  // ideographic space
                    EncodeCase{u'\u03A3', 0x83B0, true},  // Σ
                    EncodeCase{u'\u0416', 0x8447, true},  // Ж
                    EncodeCase{u'\uFF5E', 0x8160, true},  // ～, where JIS has 〜
                    EncodeCase{u'\u2015', 0x815C, true},  // ―, where JIS has —
                    EncodeCase{u'\u2460', 0x8740, true},  // ① NEC special
                    EncodeCase{u'\u9ED1', 0xFC4B, true},  // last IBM extension
                    EncodeCase{u'\uE000', 0xF040, true},  // first user-defined
                    EncodeCase{u'\uE757', 0xF9FC, true},  // last user-defined
                    EncodeCase{u'\uFF71', 0x00B1, true},  // ｱ half-width
                    EncodeCase{u'\uFF61', 0x00A1, true},
                    EncodeCase{u'\uFF9F', 0x00DF, true},
                    EncodeCase{u'A', 0x41, true}, EncodeCase{u',', 0x2C, true},
                    EncodeCase{u'.', 0x2E, true}, EncodeCase{u')', 0x29, true},
                    EncodeCase{u'\\', 0x5C, true}, EncodeCase{u'~', 0x7E, true},
                    EncodeCase{u'?', 0x3F, true}, EncodeCase{u'\r', 0x0D, true},
                    EncodeCase{u'\n', 0x0A, true}, EncodeCase{u'\0', 0x00, true},
                    EncodeCase{u'\u007F', 0x7F, true}, EncodeCase{u'\u0080', 0x80, true}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return UnitName(info.param.unit); });

// Units that several forms decode to: Windows prefers JIS X 0208 to the NEC
// row 13 duplicates, and the IBM extension rows FA..FC to the NEC-selected
// copies in rows ED and EE.
INSTANTIATE_TEST_SUITE_P(
    ChosenAmongDuplicates, EncodeTest,
    testing::Values(EncodeCase{u'\uFFE2', 0x81CA, true},  // ¬: also EEF9, FA54
                    EncodeCase{u'\u2235', 0x81E6, true},  // ∵: also 879A, FA5B
                    EncodeCase{u'\u222A', 0x81BE, true},  // ∪: also 879B
                    EncodeCase{u'\u2252', 0x81E0, true},  // ≒: also 8790
                    EncodeCase{u'\u2160', 0x8754, true},  // Ⅰ: also FA4A
                    EncodeCase{u'\u2170', 0xFA40, true},  // ⅰ: also EEEF
                    EncodeCase{u'\u7E8A', 0xFA5C, true},  // 纊: also ED40
                    EncodeCase{u'\uFF07', 0xFA56, true},  // ＇: also EEFC
                    EncodeCase{u'\uFA2D', 0xFC49, true}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return UnitName(info.param.unit); });

// Units that get a usable form which does not decode back to them: U+00E9 becomes 65, which
// decodes to a plain e. U+F8F0 is the odd one, since its form A0 decodes to nothing at all, as the
// decoding cases below show.
INSTANTIATE_TEST_SUITE_P(
    BestFit, EncodeTest,
    testing::Values(EncodeCase{u'\u00A5', 0x5C, false},    // ¥
                    EncodeCase{u'\u00E9', 0x65, false},    // é
                    EncodeCase{u'\u00C5', 0x41, false},    // Å
                    EncodeCase{u'\u00A2', 0x8191, false},  // ¢ as ￠
                    EncodeCase{u'\u00AC', 0x81CA, false},  // ¬ as ￢
                    EncodeCase{u'\u00B5', 0x83CA, false},  // µ as μ
                    EncodeCase{u'\u3094', 0x8394, false},  // ゔ as ヴ
                    EncodeCase{u'\uF8F0', 0xA0, false}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return UnitName(info.param.unit); });

INSTANTIATE_TEST_SUITE_P(
    DefaultCharacter, EncodeTest,
    testing::Values(EncodeCase{u'\u2014', 0x3F, false},  // — (JIS 815C is ―)
                    EncodeCase{u'\u301C', 0x3F, false},  // 〜 (JIS 8160 is ～)
                    EncodeCase{u'\u2212', 0x3F, false},  // − (JIS 817C is －)
                    EncodeCase{u'\u2016', 0x3F, false}, EncodeCase{u'\u203E', 0x3F, false},
                    EncodeCase{u'\uFE51', 0x3F, false}, EncodeCase{u'\uAC00', 0x3F, false},
                    EncodeCase{u'\uE758', 0x3F, false},  // past the user-defined area
                    EncodeCase{0xD83D, 0x3F, false}, EncodeCase{0xDE00, 0x3F, false},
                    EncodeCase{0xD800, 0x3F, false}, EncodeCase{0xDFFF, 0x3F, false},
                    EncodeCase{u'\uFFFD', 0x3F, false}, EncodeCase{u'\uFFFF', 0x3F, false}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return UnitName(info.param.unit); });

// The bytes of one form and what they decode to. Zero can mark a missing lead because 00 is not a
// lead byte.
struct DecodeCase {
  uint8_t lead;  // 0: a single byte
  uint8_t byte;
  // Wider than a unit, so that -1 stays distinct from all values 0000..FFFF.
  int32_t unit;  // -1: refused
};

// Writes the bytes, then the result, such as "81 7F -> refused" or "5C -> U+005C".
void PrintTo(const DecodeCase& c, std::ostream* os) {
  char text[40];
  if (c.lead) {
    std::snprintf(text, sizeof text, "%02X %02X", c.lead, c.byte);
  } else {
    std::snprintf(text, sizeof text, "%02X", c.byte);
  }
  *os << text << " -> ";
  if (c.unit < 0) {
    *os << "refused";
  } else {
    // The bytes have already gone to the stream, so the buffer can be used again.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c.unit));
    *os << text;
  }
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesWindowsUnit) {
  const DecodeCase& c = GetParam();
  // The lead picks the decoder: 81 with no lead goes to DecodeSingle and is refused, while 81 40
  // goes to DecodeDouble and gives U+3000.
  EXPECT_EQ(c.lead ? DecodeDouble(c.lead, c.byte) : DecodeSingle(c.byte), c.unit);
}

// The refusals sit at the edges: trail bytes 3F and FD lie just outside 40..FC, 7F is the gap
// within it, and FC4C follows the last assigned form. 879A, ED40 and EEEF are duplicates that
// decode here but are not what Encode chooses: U+2235, for one, goes back to 81E6.
INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeTest,
    testing::Values(DecodeCase{0, 0x00, 0x0000}, DecodeCase{0, 0x5C, 0x005C},
                    DecodeCase{0, 0x7E, 0x007E}, DecodeCase{0, 0x80, 0x0080},
                    DecodeCase{0, 0xA1, 0xFF61}, DecodeCase{0, 0xDF, 0xFF9F},
                    DecodeCase{0, 0xA0, -1}, DecodeCase{0, 0xFD, -1}, DecodeCase{0, 0xFF, -1},
                    DecodeCase{0, 0x81, -1},  // a lead byte alone
                    DecodeCase{0, 0xFC, -1}, DecodeCase{0x81, 0x40, 0x3000},
                    DecodeCase{0x82, 0xA0, 0x3042}, DecodeCase{0x81, 0x5C, 0x2015},
                    DecodeCase{0x81, 0x60, 0xFF5E}, DecodeCase{0x81, 0x7F, -1},
                    DecodeCase{0x81, 0x3F, -1}, DecodeCase{0x81, 0xFD, -1},
                    DecodeCase{0x85, 0x40, -1},  // unassigned row
                    DecodeCase{0x87, 0x9A, 0x2235}, DecodeCase{0xED, 0x40, 0x7E8A},
                    DecodeCase{0xEE, 0xEF, 0x2170}, DecodeCase{0xF0, 0x40, 0xE000},
                    DecodeCase{0xF9, 0xFC, 0xE757}, DecodeCase{0xFC, 0x4B, 0x9ED1},
                    DecodeCase{0xFC, 0x4C, -1}, DecodeCase{0x41, 0x41, -1},
                    DecodeCase{0xA0, 0x40, -1}),
    [](const testing::TestParamInfo<DecodeCase>& info) {
      char name[8];
      // Both arguments are passed either way, and the short format ignores the second, so the
      // first must be the byte itself when there is no lead. 5C alone gives F5C and 81 40 gives
      // F8140; the differing lengths keep single and double forms from sharing a name.
      std::snprintf(name, sizeof name, info.param.lead ? "F%02X%02X" : "F%02X",
                    info.param.lead ? info.param.lead : info.param.byte, info.param.byte);
      // Copied into a string because the buffer ends with the call.
      return std::string(name);
    });

struct LeadByteCase {
  uint8_t byte;
  bool lead;
};

// The cast makes the stream write a number; a uint8_t would come out as a character.
void PrintTo(const LeadByteCase& c, std::ostream* os) {
  *os << std::hex << static_cast<unsigned>(c.byte) << (c.lead ? " lead" : " not lead");
}

class LeadByteTest : public testing::TestWithParam<LeadByteCase> {};

TEST_P(LeadByteTest, MatchesWindows) {
  EXPECT_EQ(IsLeadByte(GetParam().byte), GetParam().lead);
}

// Lead bytes form two ranges, 81..9F and E0..FC, and both sides of each edge are tested: 80 and
// 81, 9F and A0, DF and E0, FC and FD. The gap holds the half-width katakana, which are single
// bytes. EF and F0 check that the second range runs on unbroken into the user-defined rows.
INSTANTIATE_TEST_SUITE_P(
    Bounds, LeadByteTest,
    testing::Values(LeadByteCase{0x00, false}, LeadByteCase{0x80, false},
                    LeadByteCase{0x81, true}, LeadByteCase{0x9F, true},
                    LeadByteCase{0xA0, false}, LeadByteCase{0xDF, false},
                    LeadByteCase{0xE0, true}, LeadByteCase{0xEF, true},
                    LeadByteCase{0xF0, true}, LeadByteCase{0xFC, true},
                    LeadByteCase{0xFD, false}, LeadByteCase{0xFF, false}),
    [](const testing::TestParamInfo<LeadByteCase>& info) {
      char name[8];
      std::snprintf(name, sizeof name, "B%02X", info.param.byte);
      return std::string(name);
    });

}  // namespace
}  // namespace kamiori::cp932
