// Properties of the whole conversion, checked for every unit and form.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kamiori/cp932.h"
#include "forms.h"

namespace kamiori::cp932 {
namespace {

constexpr uint16_t kDefaultChar = 0x3F;

TEST(Cp932Consistency, EveryDecodedUnitHasAnExactForm) {
  for (const uint16_t form : DecodableForms()) {
    const char16_t unit = static_cast<char16_t>(Decode(form));
    EXPECT_TRUE(IsExact(unit)) << std::hex << "form " << form;
    EXPECT_EQ(Decode(Encode(unit)), unit) << std::hex << "form " << form;
  }
}

TEST(Cp932Consistency, FormsAreWellFormed) {
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const uint16_t form = Encode(static_cast<char16_t>(u));
    if (form > 0xFF) {
      EXPECT_TRUE(IsLeadByte(form >> 8)) << std::hex << "U+" << u;
      EXPECT_GE(form & 0xFF, 0x40) << std::hex << "U+" << u;
    } else {
      EXPECT_FALSE(IsLeadByte(static_cast<uint8_t>(form))) << std::hex << "U+" << u;
    }
  }
}

// A form that is not exact is the default character, or a best-fit form
// that is the exact form of the unit it decodes to.
TEST(Cp932Consistency, InexactFormsReencodeAsTheirOwnUnit) {
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const char16_t unit = static_cast<char16_t>(u);
    if (IsExact(unit)) continue;
    const uint16_t form = Encode(unit);
    const int32_t decoded = Decode(form);
    if (form == kDefaultChar || decoded < 0) continue;  // A0, FD..FF decode to nothing
    EXPECT_EQ(Encode(static_cast<char16_t>(decoded)), form) << std::hex << "U+" << u;
  }
}

// The table the encoders index holds each unit's form and marks exactly the
// forms that decode back to their unit, by the decoding tables.
TEST(Cp932Consistency, FormTableMarksTheFormsThatDecodeBack) {
  const uint32_t* const table = FormTable();
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const uint32_t entry = table[u];
    const uint16_t form = static_cast<uint16_t>(entry);
    EXPECT_EQ(entry & ~(kExactForm | 0xFFFFu), 0u) << std::hex << "U+" << u;
    EXPECT_EQ((entry & kExactForm) != 0, Decode(form) == static_cast<int32_t>(u)) << std::hex << "U+" << u;
  }
}

TEST(Cp932Consistency, SurrogateHalvesHaveNoForm) {
  for (uint32_t u = 0xD800; u <= 0xDFFF; ++u) {
    EXPECT_EQ(Encode(static_cast<char16_t>(u)), kDefaultChar) << std::hex << "U+" << u;
    EXPECT_FALSE(IsExact(static_cast<char16_t>(u))) << std::hex << "U+" << u;
  }
}

// Of the blocks that repeat characters, Windows encodes a character in the
// first of: JIS X 0208 (and single bytes), NEC row 13 (87), the IBM
// extensions (FA..FC), the NEC-selected IBM extensions (ED, EE).
int DuplicateRank(uint16_t form) {
  const unsigned lead = form >> 8;
  if (lead == 0x87) return 1;
  if (lead >= 0xFA && lead <= 0xFC) return 2;
  if (lead == 0xED || lead == 0xEE) return 3;
  return 0;
}

TEST(Cp932Consistency, DuplicatesEncodeInThePreferredBlock) {
  std::map<char16_t, std::vector<uint16_t>> formsOfUnit;
  for (const uint16_t form : DecodableForms()) {
    formsOfUnit[static_cast<char16_t>(Decode(form))].push_back(form);
  }
  bool sawDuplicates = false;
  for (const auto& [unit, forms] : formsOfUnit) {
    if (forms.size() < 2) continue;
    sawDuplicates = true;
    const uint16_t chosen = Encode(unit);
    for (const uint16_t other : forms) {
      if (other == chosen) continue;
      EXPECT_LT(DuplicateRank(chosen), DuplicateRank(other))
          << std::hex << "U+" << static_cast<unsigned>(unit) << " chose " << chosen
          << " over " << other;
    }
  }
  EXPECT_TRUE(sawDuplicates);
}

}  // namespace
}  // namespace kamiori::cp932
