// The drawing against the terminal's screens: every screen beside the
// project drawn from its script, with no more differing pixels than its
// row of the table allows. A row holds the figure last measured, so that
// a change that makes any picture worse fails here; a change that makes
// one better lowers its row. Until the text is drawn, most rows are far
// from 0: the screens' text and the fills that text bounds.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/screens.h"

namespace ripdraw::testing {
namespace {

struct Allowed {
  std::string_view screen;
  long differing;  // of the 640 x 350 pixels, compared as colours
};

// clang-format off
constexpr Allowed kAllowed[] = {
    {"set1/11FV", 223355},
    {"set1/184", 4225},
    {"set1/ACOMA", 780},
    {"set1/ANGEL", 2892},
    {"set1/BAKER", 10056},
    {"set1/BEAR", 203917},
    {"set1/BILL", 50430},
    {"set1/BIMBO", 2307},
    {"set1/BULLETIN", 33257},
    {"set1/CARN", 34124},
    {"set1/CAVE2", 11967},
    {"set1/CITY", 342},
    {"set1/DOORS", 38512},
    {"set1/DRAGON01", 4511},
    {"set1/DRAGON02", 7472},
    {"set1/FELIX", 1162},
    {"set1/FIERO", 141573},
    {"set1/FILE5", 52782},
    {"set1/FLIGHT", 256},
    {"set1/FRACTMTN", 2568},
    {"set1/FS7_SHUT", 12342},
    {"set1/GARFIELD", 3417},
    {"set1/GFIELD2", 65604},
    {"set1/GHOST", 127},
    {"set1/GOODBYE", 5804},
    {"set1/HELLO2", 25502},
    {"set1/HOLLY", 5128},
    {"set1/JULY493", 2140},
    {"set1/LEAVES", 203150},
    {"set1/LTHOUSE", 1116},
    {"set1/MAIN5", 42021},
    {"set1/MAMA", 1142},
    {"set1/MSG5", 219975},
    {"set1/NEWMOUNT", 219126},
    {"set1/NO-L", 222342},
    {"set1/NOSHIT", 147},
    {"set1/OPUS", 210},
    {"set1/PAPERCUT", 889},
    {"set1/PERSEID", 2332},
    {"set1/PISANKI", 2509},
    {"set1/PLANE", 2},
    {"set1/POSADA", 221117},
    {"set1/PUMPKIN", 230},
    {"set1/QUESTION", 3389},
    {"set1/RIPDELIC", 1444},
    {"set1/SH", 1641},
    {"set1/SKATE", 1409},
    {"set1/SOCCER", 221680},
    {"set1/SPRING", 1521},
    {"set1/STEREO1", 86155},
    {"set1/STEREO2", 149646},
    {"set1/STPATS95", 193837},
    {"set1/SURFER1", 1527},
    {"set1/SYSOP9", 76112},
    {"set1/TWEED_AD", 14933},
    {"set1/UKIYOE", 687},
    {"set1/VAL94", 2134},
    {"set1/VOTE", 1887},
    {"set1/WW02", 4827},
    {"set1/XMAS-94", 221098},
    {"set1/ZIGPARTY", 1066},
    {"set2/KT-JJB", 1822},
    {"set2/LB-MIST", 4043},
    {"set2/LO-TV1", 7170},
    {"set2/OA-LITE2", 25},
    {"set2/OUT-AD", 6460},
    {"set2/P1-DL1", 841},
    {"set2/PL-ORC", 269},
    {"set2/PX-INF", 217810},
    {"set2/WC-PF", 1697},
    {"set3/AN-ACID1", 1320},
    {"set3/MAINMENU", 201930},
    {"set3/SA-STATC", 1825},
    {"set3/US-SUCCO", 20110},
    {"set3/WC-PRE1", 1816},
    {"test/BUTTONS", 91231},
    {"test/COVAI", 332},
    {"test/C_WELL", 2034},
    {"test/F_FILL1", 0},
    {"test/F_FILL2", 0},
    {"test/ICONS", 1},
    {"test/L_LINE", 0},
    {"test/L_LINE2", 0},
    {"test/S_FILL", 0},
    {"test/V_ARC", 1},
    {"test/Y_FONT", 20829},
    {"test/v_VIEW", 24},
};
// clang-format on

const Allowed* RowOf(std::string_view screen) {
  for (const Allowed& row : kAllowed)
    if (row.screen == screen) return &row;
  return nullptr;
}

TEST(Screens, NoPictureDiffersMoreThanItsRowAllows) {
  const std::vector<ScreenCase> screens = Screens();
  if (screens.empty())
    GTEST_SKIP() << "no screens with their scripts in " << ScreensDir() << " and " << ScriptsDir();
  int identical = 0, within_tenth = 0, within_one = 0;
  double sum = 0;
  for (const ScreenCase& screen : screens) {
    const Measured m = Measure(screen);
    ASSERT_TRUE(m.ok) << screen.name << ": " << m.error;
    const Allowed* row = RowOf(screen.name);
    ASSERT_NE(row, nullptr) << screen.name << " has no row in the table";
    EXPECT_LE(m.differing, row->differing) << screen.name << " got worse";
    if (m.differing < row->differing)
      std::printf("%s: %ld differing pixels, the table allows %ld\n", screen.name.c_str(),
                  m.differing, row->differing);
    const double share = 100.0 * static_cast<double>(m.differing) / (kWidth * kHeight);
    identical += m.differing == 0;
    within_tenth += share <= 0.1;
    within_one += share <= 1.0;
    sum += share;
  }
  std::printf("%zu screens: %d identical, %d within 0.1 %%, %d within 1 %%, mean %.3f %%\n",
              screens.size(), identical, within_tenth, within_one,
              sum / static_cast<double>(screens.size()));
}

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
  std::size_t entry;
  std::string_view why;
};
constexpr KnownPaletteGap kKnownPaletteGaps[] = {
    {"set1/STPATS95", 11,
     "the reading takes |a0B0g for a fault at a lower-case letter; the terminal read g as G"},
};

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
      EXPECT_EQ(same, !Known(screen.name, i)) << screen.name << " entry " << i;
    }
  }
}

}  // namespace
}  // namespace ripdraw::testing
