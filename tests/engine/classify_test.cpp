/*
 * Pins ClassifyChar to a unit's code page 932 form in two ways. A table fixes the form and the
 * answers for chosen units, and a sweep of all 65536 units works out the expected answer from the
 * form's lead byte and three mark forms. The sweep takes its forms from the same Encode it judges
 * by, so only the table ties those forms to fixed values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kamiori/classify.h"
#include "kamiori/cp932.h"

namespace {

struct ClassCase {
  char16_t unit;
  uint16_t form;
  // Answers to CLASS_DOUBLE_BYTE, CLASS_CLOSING_MARK and CLASS_LINE_BREAK, in that order. The form
  // 0x8141 gives 1 then 2, while 0x8169 gives 1 to both.
  int32_t kind1, kind2, kind3;
};

// The answer to each kind follows from the unit's code page 932 form alone.
const ClassCase kClassCases[] = {
    {u'あ', 0x82A0, 1, 1, 0},
    {u'漢', 0x8ABF, 1, 1, 0},
    {u'、', 0x8141, 1, 2, 0},
    {u'。', 0x8142, 1, 2, 0},
    {u'）', 0x816A, 1, 2, 0},
    {u'（', 0x8169, 1, 1, 0},
    {u'，', 0x8143, 1, 1, 0},
    {u'．', 0x8144, 1, 1, 0},
    {u'」', 0x8176, 1, 1, 0},
    {u'\u3000', 0x8140, 1, 1, 0},
    {u'Σ', 0x83B0, 1, 1, 0},
    {u'①', 0x8740, 1, 1, 0},
    {u'ｱ', 0x00B1, 0, 0, 0},
    {u'A', 0x0041, 0, 0, 0},
    {u',', 0x002C, 0, 0, 0},
    {u'.', 0x002E, 0, 0, 0},
    {u')', 0x0029, 0, 0, 0},
    {u'\r', 0x000D, 0, 0, 3},
    {u'\n', 0x000A, 0, 0, 0},
    {u'\0', 0x0000, 0, 0, 0},
    {u'\uE000', 0xF040, 0, 0, 0},   // user-defined area: lead byte F0 counts one
    {u'\uAC00', 0x003F, 0, 0, 0},   // no form: the default character
    {u'\xD83D', 0x003F, 0, 0, 0},   // a lone surrogate half
    {u'\xDE00', 0x003F, 0, 0, 0},
    {u'\u00A5', 0x005C, 0, 0, 0},   // best-fit form
    {u'\uFA10', 0xFA9C, 0, 0, 0},   // IBM extension row: lead byte FA counts one
};

class ClassifyCharTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassifyCharTest, AnswersFromTheForm) {
  const ClassCase& c = GetParam();
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c.unit));
  EXPECT_EQ(kamiori::cp932::Encode(c.unit), c.form) << name;
  EXPECT_EQ(ClassifyChar(c.unit, CLASS_DOUBLE_BYTE), c.kind1) << name;
  EXPECT_EQ(ClassifyChar(c.unit, CLASS_CLOSING_MARK), c.kind2) << name;
  EXPECT_EQ(ClassifyChar(c.unit, CLASS_LINE_BREAK), c.kind3) << name;
  for (int32_t kind : {0, -1, 4, 1000}) EXPECT_EQ(ClassifyChar(c.unit, kind), CLASS_NONE) << name;
}

INSTANTIATE_TEST_SUITE_P(Table, ClassifyCharTest, ::testing::ValuesIn(kClassCases));

TEST(ClassifyChar, DoubleByteExactlyWhenTheLeadByteIsInTheCountedRanges) {
  // The counter is wider than a unit: a char16_t would wrap from 0xFFFF to 0 and never end the
  // loop.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const uint16_t form = kamiori::cp932::Encode(static_cast<char16_t>(u));
    // A single-byte form has lead 0, outside both ranges: 0x00B1 gives 0, 0x82A0 gives 0x82.
    const unsigned lead = form >> 8;
    const bool wide = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
    ASSERT_EQ(ClassifyChar(static_cast<char16_t>(u), CLASS_DOUBLE_BYTE) == CLASS_DOUBLE_BYTE, wide)
        << "U+" << std::hex << u;
    const bool mark = form == 0x8141 || form == 0x8142 || form == 0x816A;
    // Marks come first, since their lead byte 0x81 makes them wide as well.
    ASSERT_EQ(ClassifyChar(static_cast<char16_t>(u), CLASS_CLOSING_MARK),
              mark ? CLASS_CLOSING_MARK : wide ? CLASS_DOUBLE_BYTE : CLASS_NONE)
        << "U+" << std::hex << u;
  }
}

}  // namespace
