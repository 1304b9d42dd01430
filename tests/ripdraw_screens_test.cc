// The drawing against the terminal's screens: every screen beside the
// project drawn from its script, with no more differing pixels than its
// row of the table allows. A row holds the figure last measured, so that
// a change that makes any picture worse fails here; a change that makes
// one better lowers its row.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/screens.h"

namespace ripdraw::testing {
namespace {

// One row per screen. The figure is a ceiling, not an exact expectation: a measurement below it
// passes, one above it fails.
struct Allowed {
  // Must match ScreenCase::name exactly, directory and letter case included, because both lookups
  // compare with ==.
  std::string_view screen;
  long differing;  // of the 640 x 350 pixels, compared as colours
};

// clang-format off
constexpr Allowed kAllowed[] = {
    {"set1/11FV", 0},
    {"set1/184", 0},
    {"set1/ACOMA", 3},
    {"set1/ANGEL", 0},
    {"set1/BAKER", 7},
    {"set1/BEAR", 0},
    {"set1/BILL", 0},
    {"set1/BIMBO", 0},
    {"set1/BULLETIN", 0},
    {"set1/CARN", 0},
    {"set1/CAVE2", 0},
    {"set1/CITY", 0},
    {"set1/DOORS", 1},
    {"set1/DRAGON01", 0},
    {"set1/DRAGON02", 0},
    {"set1/FELIX", 0},
    {"set1/FIERO", 0},
    {"set1/FILE5", 0},
    {"set1/FLIGHT", 0},
    {"set1/FRACTMTN", 0},
    {"set1/FS7_SHUT", 0},
    {"set1/GARFIELD", 0},
    {"set1/GFIELD2", 0},
    {"set1/GHOST", 0},
    {"set1/GOODBYE", 0},
    {"set1/HELLO2", 0},
    {"set1/HOLLY", 0},
    {"set1/JULY493", 0},
    {"set1/LEAVES", 0},
    {"set1/LTHOUSE", 0},
    {"set1/MAIN5", 0},
    {"set1/MAMA", 1},
    {"set1/MSG5", 0},
    {"set1/NEWMOUNT", 0},
    {"set1/NO-L", 0},
    {"set1/NOSHIT", 0},
    {"set1/OPUS", 0},
    {"set1/PAPERCUT", 0},
    {"set1/PERSEID", 244},
    {"set1/PISANKI", 0},
    {"set1/PLANE", 0},
    {"set1/POSADA", 0},
    {"set1/PUMPKIN", 0},
    {"set1/QUESTION", 0},
    {"set1/RIPDELIC", 0},
    {"set1/SH", 0},
    {"set1/SKATE", 0},
    {"set1/SOCCER", 0},
    {"set1/SPRING", 0},
    {"set1/STEREO1", 0},
    {"set1/STEREO2", 0},
    {"set1/STPATS95", 0},
    {"set1/SURFER1", 0},
    {"set1/SYSOP9", 0},
    {"set1/TWEED_AD", 0},
    {"set1/UKIYOE", 0},
    {"set1/VAL94", 0},
    {"set1/VOTE", 4},
    {"set1/WW02", 0},
    {"set1/XMAS-94", 0},
    {"set1/ZIGPARTY", 0},
    {"set2/KT-JJB", 0},
    {"set2/LB-MIST", 0},
    {"set2/LO-TV1", 0},
    {"set2/OA-LITE2", 14},
    {"set2/OUT-AD", 0},
    {"set2/P1-DL1", 0},
    {"set2/PL-ORC", 0},
    {"set2/PX-INF", 0},
    {"set2/WC-PF", 1},
    {"set3/AN-ACID1", 0},
    {"set3/MAINMENU", 28812},
    {"set3/SA-STATC", 0},
    {"set3/US-SUCCO", 55},
    {"set3/WC-PRE1", 1},
    {"test/BUTTONS", 0},
    {"test/COVAI", 12},
    {"test/C_WELL", 0},
    {"test/F_FILL1", 0},
    {"test/F_FILL2", 0},
    {"test/ICONS", 0},
    {"test/L_LINE", 0},
    {"test/L_LINE2", 0},
    {"test/S_FILL", 0},
    {"test/V_ARC", 1},
    {"test/Y_FONT", 0},
    {"test/v_VIEW", 0},
};
// clang-format on

const Allowed* RowOf(std::string_view screen) {
  // A linear search that returns the first match. The pointer leads into the constant table, so it
  // stays valid for the whole run.
  for (const Allowed& row : kAllowed)
    if (row.screen == screen) return &row;
  // Null means the screen has no row, so callers must check before dereferencing.
  return nullptr;
}

TEST(Screens, NoPictureDiffersMoreThanItsRowAllows) {
  const std::vector<ScreenCase> screens = Screens();
  // Skipping here also keeps the mean at the end from dividing by zero.
  if (screens.empty())
    GTEST_SKIP() << "no screens with their scripts in " << ScreensDir() << " and " << ScriptsDir();
  int identical = 0, within_tenth = 0, within_one = 0;
  double sum = 0;
  for (const ScreenCase& screen : screens) {
    const Measured m = Measure(screen);
    // A failed ASSERT leaves the test at once: later screens are not measured and the summary is
    // not printed. A picture over its limit fails an EXPECT instead, so the remaining screens
    // still run.
    ASSERT_TRUE(m.ok) << screen.name << ": " << m.error;
    const Allowed* row = RowOf(screen.name);
    // Has to come before the row is read below. It also makes a newly added screen fail until it
    // is given a row.
    ASSERT_NE(row, nullptr) << screen.name << " has no row in the table";
    EXPECT_LE(m.differing, row->differing) << screen.name << " got worse";
    // An improvement does not fail the test; it is only printed, with the new figure to put in the
    // row.
    if (m.differing < row->differing)
      std::printf("%s: %ld differing pixels, the table allows %ld\n", screen.name.c_str(),
                  m.differing, row->differing);
    // A percentage of the whole picture. At 640 x 350 there are 224000 pixels, so 0.1 % is 224 of
    // them: 244 differing pixels give about 0.109 %, which misses the tenth but falls within one
    // per cent.
    const double share = 100.0 * static_cast<double>(m.differing) / (kWidth * kHeight);
    // Each comparison adds 0 or 1, and the counts nest: an identical picture is counted in all
    // three.
    identical += m.differing == 0;
    within_tenth += share <= 0.1;
    within_one += share <= 1.0;
    sum += share;
  }
  std::printf("%zu screens: %d identical, %d within 0.1 %%, %d within 1 %%, mean %.3f %%\n",
              screens.size(), identical, within_tenth, within_one,
              sum / static_cast<double>(screens.size()));
}

// The converse of the lookup in the test above, which fails for a screen without a row. Only names
// are compared here; nothing is drawn.
TEST(Screens, EveryRowHasItsScreen) {
  const std::vector<ScreenCase> screens = Screens();
  if (screens.empty())
    GTEST_SKIP() << "no screens with their scripts in " << ScreensDir() << " and " << ScriptsDir();
  for (const Allowed& row : kAllowed) {
    bool found = false;
    for (const ScreenCase& screen : screens) found = found || screen.name == row.screen;
    EXPECT_TRUE(found) << row.screen << " is in the table but not beside the project";
  }
}

// Palette entries known to differ, and why.
struct KnownPaletteGap {
  std::string_view screen;
  // Index into the 16-entry palette, 0 to 15; a larger one would never be looked up.
  std::size_t entry;
  // For the reader of the table; no test reads it.
  std::string_view why;
};
constexpr KnownPaletteGap kKnownPaletteGaps[] = {
    {"set1/STPATS95", 11,
     "the reading takes |a0B0g for a fault at a lower-case letter; the terminal read g as G"},
};

// True only when screen and entry both match, so a gap excuses one entry and the screen's other
// fifteen must still agree.
bool Known(std::string_view screen, std::size_t entry) {
  for (const KnownPaletteGap& gap : kKnownPaletteGaps)
    if (gap.screen == screen && gap.entry == entry) return true;
  return false;
}

// The palette at the end is the screen's, entry for entry: SET_PALETTE,
// ONE_PALETTE and RESET_WINDOWS as the terminal kept them.
TEST(Screens, PaletteAtTheEndIsTheScreens) {
  const std::vector<ScreenCase> screens = Screens();
  if (screens.empty())
    GTEST_SKIP() << "no screens with their scripts in " << ScreensDir() << " and " << ScriptsDir();
  for (const ScreenCase& screen : screens) {
    const Measured m = Measure(screen);
    ASSERT_TRUE(m.ok) << screen.name << ": " << m.error;
    for (std::size_t i = 0; i < 16; ++i) {
      const Rgb c = RgbOf(m.drawn.palette[i]);
      const bool same = Rgb8{c.r, c.g, c.b} == m.reference.palette[i];
      // This works both ways: an unlisted entry must be equal, and a listed one must differ. Entry
      // 11 of set1/STPATS95 passes while the colours differ; once they agree, the test fails until
      // its gap is removed from the list.
      EXPECT_EQ(same, !Known(screen.name, i)) << screen.name << " entry " << i;
    }
  }
}

}  // namespace
}  // namespace ripdraw::testing
