#include <gtest/gtest.h>

#include "ui/icon_origin.h"

namespace {

struct OriginCase {
  int extent, icon, origin;
};

void PrintTo(const OriginCase& c, std::ostream* os) { *os << "extent" << c.extent << "_icon" << c.icon; }

class IconOriginTest : public ::testing::TestWithParam<OriginCase> {};

// (extent - icon + 1) / 2 with division toward zero: a client area narrower
// than the icon gives -5 for 20 pixels, not -6.
TEST_P(IconOriginTest, CentresRoundingTowardZero) {
  EXPECT_EQ(IconOrigin(GetParam().extent, GetParam().icon), GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(Widths, IconOriginTest,
                         ::testing::Values(OriginCase{32, 32, 0}, OriginCase{33, 32, 1},
                                           OriginCase{20, 32, -5}, OriginCase{0, 32, -15},
                                           OriginCase{100, 32, 34}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
