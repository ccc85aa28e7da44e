// The engine's table of line classes against the sets the README states,
// written out independently (line_class_sets.h): every unit, every set, so
// that a member missing from a set or one too many fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/unicode/line_classes.h"
#include "line_class_sets.h"

namespace kamiori {
namespace {

std::string Show(char16_t u) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(u));
  return text;
}

TEST(LineClassesTest, EverySetHoldsExactlyTheStatedMembers) {
  const struct {
    const char* name;
    uint8_t bit;
  } sets[] = {{"never begins a line", kLineNoStart}, {"never ends a line", kLineNoEnd},
              {"hangs", kLineHangs},                 {"narrow", kLineNarrow},
              {"space", kLineSpace},                 {"straight quote", kLineQuote},
              {"inseparable", kLineInseparable}};
  for (const bool jis : {false, true}) {
    for (const bool words : {false, true}) {
      for (const bool columns : {false, true}) {
        SCOPED_TRACE(std::string(jis ? "jis" : "window") + (words ? " words" : "") + (columns ? " columns" : ""));
        const uint8_t* const classes = LineClasses(jis, words, columns);
        const auto expected = test::ExpectedLineClasses(jis, words);
        for (const auto& set : sets) {
          std::string missing, extra;
          for (uint32_t u = 0; u <= 0xFFFF; ++u) {
            const bool want = expected[u] & set.bit, got = classes[u] & set.bit;
            if (want && !got) missing += " " + Show(static_cast<char16_t>(u));
            if (got && !want) extra += " " + Show(static_cast<char16_t>(u));
          }
          EXPECT_EQ(missing, "") << set.name << ": members missing from the engine's set";
          EXPECT_EQ(extra, "") << set.name << ": units in the engine's set that are no members";
        }
      }
    }
  }
}

}  // namespace
}  // namespace kamiori
