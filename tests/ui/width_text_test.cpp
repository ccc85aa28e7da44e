#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ui/width_text.h"

namespace {

struct WidthCase {
  const wchar_t* text;
  int32_t value;
};

// The width box is read as wcstol reads base 10, full-width digits included.
const WidthCase kWidthCases[] = {
    {L"50", 50},
    {L"007", 7},
    {L"12abc", 12},
    {L"   30", 30},
    {L"\t\u3000 42", 42},                  // tab and ideographic space are white space
    {L"-5", -5},
    {L"+8", 8},
    {L"\uFF15\uFF10", 50},                  // ５０
    {L"1\uFF10", 10},                       // ASCII and full-width digits mixed
    {L"", 0},
    {L"abc", 0},
    {L"-", 0},
    {L"+", 0},
    {L"- 5", 0},                            // no white space after the sign
    {L"2147483647", 2147483647},
    {L"2147483648", 2147483647},
    {L"99999999999999999999", 2147483647},  // twenty nines
    {L"-2147483648", INT32_MIN},
    {L"-99999999999999999999", INT32_MIN},
    {L"\u0661\u0662", 0},                   // other scripts' digits are no digits
};

class ReadWidthNumberTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ReadWidthNumberTest, ReadsLikeWcstol) {
  EXPECT_EQ(ReadWidthNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadWidthNumberTest, ::testing::ValuesIn(kWidthCases));

}  // namespace
