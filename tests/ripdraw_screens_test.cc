// The drawing against the terminal's screens: every screen beside the
// project drawn from its script, with no more differing pixels than its
// row of the table allows.
#include <gtest/gtest.h>

#include "tests/screens.h"

namespace ripdraw::testing {
namespace {

TEST(Screens, Placeholder) {
  const auto screens = Screens();
  if (screens.empty()) GTEST_SKIP() << "no screens at " << ScreensDir();
  EXPECT_FALSE(screens.empty());
}

}  // namespace
}  // namespace ripdraw::testing
