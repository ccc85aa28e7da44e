// The policy for files: every line of the text is kept, at its start and at
// its end, and none is added, not even after a hung mark; no character of the
// text is moved to another of its lines or dropped; the window's policy stays
// as it was.
#include <gtest/gtest.h>

#include <string>

#include "case_text.h"
#include "kamiori/reshaper.h"

namespace kamiori::test {
namespace {

struct PolicyCase {
  const char* text;
  int32_t width;
  const char* file;  // the result by the file policy
  const char* box;   // the result by the window's
};

std::ostream& operator<<(std::ostream& os, const PolicyCase& c) { return os << c.text << " | " << c.width; }

class FilePolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(FilePolicyTest, KeepsEveryLine) {
  const PolicyCase& c = GetParam();
  const std::u16string text = ParseUnits(c.text);
  EXPECT_EQ(Reshape(text, c.width, kFilePolicy), ParseUnits(c.file));
  EXPECT_EQ(Reshape(text, c.width, kBoxPolicy), ParseUnits(c.box));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilePolicyTest,
    ::testing::Values(
        PolicyCase{"(empty)", 4, "(empty)", "(empty)"},
        PolicyCase{"abc", 4, "abc CR LF", "abc CR LF"},
        PolicyCase{"abcd", 4, "abcd CR LF", "abcd CR LF"},
        PolicyCase{"CR LF", 4, "CR LF", "CR LF"},
        PolicyCase{"CR LF CR LF", 4, "CR LF CR LF", "CR LF CR LF"},
        PolicyCase{"CR LF CR LF abc", 4, "CR LF CR LF abc CR LF", "CR LF abc CR LF"},
        PolicyCase{"abc CR LF", 4, "abc CR LF", "abc CR LF CR LF"},
        PolicyCase{"abc CR LF CR LF CR LF", 8, "abc CR LF CR LF CR LF", "abc CR LF CR LF CR LF CR LF"},
        // A full line whose break the text gives too.
        PolicyCase{"abcd CR LF", 4, "abcd CR LF", "abcd CR LF CR LF"},
        // A mark hung on the last line leaves it empty.
        PolicyCase{"あいうえ、", 4, "あい CR LF うえ、 CR LF", "あい CR LF うえ、 CR LF CR LF"},
        // No mark is hung on the empty line before the text.
        PolicyCase{"CR LF 、abc", 8, "CR LF 、abc CR LF", "、abc CR LF"},
        // A CR alone is no line break; at the end it keeps the line.
        PolicyCase{"ab CR", 4, "ab CR CR LF", "ab CR CR LF"},
        // A break right after a hung mark ends that line; an empty line after it stays.
        PolicyCase{"abcd、 CR LF efg", 4, "abcd、 CR LF efg CR LF", "abcd、 CR LF CR LF efg CR LF"},
        PolicyCase{"abcd、 CR LF CR LF efg", 4, "abcd、 CR LF CR LF efg CR LF", "abcd、 CR LF CR LF CR LF efg CR LF"},
        PolicyCase{"abcd. CR LF", 4, "abcd. CR LF", "abcd. CR LF CR LF CR LF"},
        // A CR alone after it is a character of the next line.
        PolicyCase{"abcd、 CR x", 4, "abcd、 CR LF CR x CR LF", "abcd、 CR LF CR x CR LF"},
        // A second mark after the break begins the next line.
        PolicyCase{"abcd、 CR LF 、x", 4, "abcd、 CR LF 、x CR LF", "abcd、 CR LF CR LF 、x CR LF"},
        // A mark that begins a line of the text stays on it, where the window
        // hangs it on the full line before.
        PolicyCase{"abcd CR LF 、x", 4, "abcd CR LF 、x CR LF", "abcd、 CR LF x CR LF"},
        PolicyCase{"abcd CR LF ).x", 4, "abcd CR LF ).x CR LF", "abcd) CR LF .x CR LF"},
        PolicyCase{"あいうえ CR LF 。 CR LF", 4, "あい CR LF うえ CR LF 。 CR LF",
                   "あい CR LF うえ。 CR LF CR LF CR LF"},
        // A CR alone that begins a line is a character of it.
        PolicyCase{"abcd CR x", 4, "abcd CR LF CR x CR LF", "abcd CR LF x CR LF"},
        PolicyCase{"abcd CR 、x", 4, "abcd CR LF CR 、x CR LF", "abcd、 CR LF x CR LF"},
        // Only the first line of the text is affected by the start.
        PolicyCase{"ab CR LF CR LF cd", 2, "ab CR LF CR LF cd CR LF", "ab CR LF CR LF cd CR LF"}));

}  // namespace
}  // namespace kamiori::test
