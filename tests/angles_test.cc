// The drawing's own trigonometry, which every system works out alike: the
// whole degrees exact where they are whole, and every angle as close to
// the true one as a double holds it.
#include "ripdraw/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ripdraw {
namespace {

TEST(Angles, WholeDegreesAndTheAngleOfAPoint) {
  struct Case {
    int degrees;
    double cos, sin;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{90, 0, 1}, Case{180, -1, 0}, Case{270, 0, -1},
                        Case{-90, 0, -1}, Case{450, 0, 1}, Case{720, 1, 0}}) {
    EXPECT_EQ(CosOf(c.degrees), c.cos) << c.degrees;
    EXPECT_EQ(SinOf(c.degrees), c.sin) << c.degrees;
  }
  for (int d = -400; d <= 400; ++d) {
    const double r = d * std::numbers::pi / 180;
    EXPECT_NEAR(CosOf(d), std::cos(r), 1e-14) << d;
    EXPECT_NEAR(SinOf(d), std::sin(r), 1e-14) << d;
  }
  for (int y = -60; y <= 60; y += 7) {
    for (int x = -60; x <= 60; x += 3) {
      EXPECT_NEAR(DegreesOf(y, x), std::atan2(y, x) * 180 / std::numbers::pi, 1e-12)
          << x << "," << y;
    }
  }
  EXPECT_EQ(DegreesOf(0, 0), 0);
  EXPECT_EQ(DegreesOf(5, 0), 90);
  EXPECT_EQ(DegreesOf(0, -5), 180);
}

}  // namespace
}  // namespace ripdraw
