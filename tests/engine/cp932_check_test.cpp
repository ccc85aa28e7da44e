// The one check of code page 932 accepts exactly the bytes and pairs that
// the conversion tables decode (as Windows' MultiByteToWideChar does), in any
// place of a block, and says what is wrong with the rest.
#include <gtest/gtest.h>

#include <string>

#include "kamiori/cp932.h"
#include "engine/encoding/cp932_check.h"

namespace kamiori {
namespace {

TextCheck Check(const std::string& bytes, bool last = true) {
  return CheckCp932(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), last);
}

// Where a byte stands among sixteen matters to the check: after ASCII; after
// pairs whose trail bytes have lead byte values (88 9F is 亜), so that only
// counting from a known start tells lead from trail; last of sixteen, its
// trail byte beyond them; and near the end, where bytes go one at a time.
TEST(CheckCp932Test, AcceptsExactlyWhatTheTablesDecodeAnywhere) {
  const std::string after = "xyz and more than sixteen bytes";
  const std::string befores[] = {"abcdefghi", "\x88\x9F\x88\x9F\x88\x9F\x88\x9F",
                                 "ab\x88\x9F\x82\xA0\x88\x9F\x82\xA0\x88\x9F\xB1\x88\x9F"};
  for (const std::string& before : befores) {
    SCOPED_TRACE(before.size());
    for (bool atEnd : {false, true}) {
      const std::string rest = atEnd ? "xyz" : after;
      for (unsigned b = 0; b <= 0xFF; ++b) {
        const uint8_t byte = static_cast<uint8_t>(b);
        if (!cp932::IsLeadByte(byte)) {
          const TextCheck check = Check(before + static_cast<char>(b) + rest);
          EXPECT_EQ(check.problem == nullptr, cp932::DecodeSingle(byte) >= 0) << std::hex << b;
          if (check.problem) EXPECT_EQ(check.valid, before.size()) << std::hex << b;
          continue;
        }
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
          const TextCheck check = Check(before + static_cast<char>(b) + static_cast<char>(trail) + rest);
          ASSERT_EQ(check.problem == nullptr, cp932::DecodeDouble(byte, static_cast<uint8_t>(trail)) >= 0)
              << std::hex << b << " " << trail;
          if (check.problem) ASSERT_EQ(check.valid, before.size());
        }
      }
    }
  }
}

TEST(CheckCp932Test, LeadByteAtTheEnd) {
  const TextCheck waits = Check("abcdefghij\x82", false);
  EXPECT_EQ(waits.valid, 10u);
  EXPECT_EQ(waits.problem, nullptr);
  const TextCheck cut = Check("abcdefghij\x82", true);
  EXPECT_EQ(cut.valid, 10u);
  EXPECT_STREQ(cut.problem, "CP932 lead byte cut short by the end of the input");
  EXPECT_STREQ(Check("\xA0").problem, "byte that code page 932 does not define");
  EXPECT_STREQ(Check("\x81\x7F").problem, "CP932 lead byte without a valid trail byte");
}

}  // namespace
}  // namespace kamiori
