// Text through the whole drawing: a script's FONT_STYLE, MOVE, TEXT and
// TEXT_XY, its raw text in the text window, and the substitutes it names.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "io/convert.h"
#include "io/memory.h"
#include "ripdraw/drawing.h"

namespace ripdraw {
namespace {

struct Drawing {
  Picture picture;
  Drawn drawn;
};

Drawing DrawScript(std::string_view script) {
  io::MemoryInput in(script);
  io::Input input(in, false);
  NoResources none;
  Drawing d;
  d.drawn = Draw(input.source(), none, d.picture);
  return d;
}

// TEXT draws at the current position and moves it past a horizontal text,
// so that MOVE then TEXT, TEXT draws as one TEXT_XY; TEXT_XY leaves it.
TEST(TextDrawing, TextMovesTheCurrentPositionAndTextXyDoesNot) {
  struct Case {
    std::string_view script, same_as;
  };
  const Case cases[] = {
      {"!|m0A0A|TAB|TCD\n", "!|@0A0AABCD\n"},
      {"!|m0A0A|@5050x|TAB\n", "!|@0A0AAB|@5050x\n"},
      {"!|Y00000200|m0A0A|TAB|TCD\n", "!|Y00000200|@0A0AABCD\n"},
      {"!|Y00010100|m2020|TAB|TCD\n", "!|Y00010100|@2020AB|@2020CD\n"},
      {"!|Y02000400|m0A0A|Tx|Ty\n", "!|Y02000400|@0A0Axy\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawScript(c.script).picture.pixels, DrawScript(c.same_as).picture.pixels)
        << c.script;
  }
}

TEST(TextDrawing, MissingStrokeFontsAreDrawnAndNamedOnceEach) {
  const Drawing d =
      DrawScript("!|Y01000400|@0A0AHello|@0A40Again\n!|Y0A000100|@0A80Bold|Y01000100|@0AA0Trip\n");
  const std::vector<Substitute> named = {{"font TRIP.CHR", ""}, {"font BOLD.CHR", ""}};
  EXPECT_EQ(d.drawn.substitutes, named);
  int lit = 0;
  for (int y = 10; y < 10 + 31; ++y)
    for (int x = 10; x < 200; ++x) lit += d.picture.at(x, y) == 15 ? 1 : 0;
  EXPECT_GT(lit, 0);
}

// Raw text is drawn in the text window in the light grey of ANSI's
// default; what follows a Ctrl-Z, a SAUCE record, is not.
TEST(TextDrawing, RawTextIsDrawnInTheWindowUntilCtrlZ) {
  const Drawing d = DrawScript("!|w0002100510\nAB\r\n\x1b[1;31mC\x1aSAUCE00 metadata\r\n");
  int grey = 0, red = 0, elsewhere = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t c = d.picture.at(x, y);
      const bool inside = x < 16 && y >= 16 && y < 24;
      const bool second = x < 8 && y >= 24 && y < 32;
      if (c == 7) grey += inside ? 1 : 0;
      if (c == 12) red += second ? 1 : 0;
      if (c != 0 && !inside && !second) ++elsewhere;
    }
  EXPECT_GT(grey, 0);
  EXPECT_GT(red, 0);
  EXPECT_EQ(elsewhere, 0);
}

// A full window scrolls what is in it, graphics too, and nothing beside it.
TEST(TextDrawing, TheWindowScrollsTheGraphicsInIt) {
  // Cells 0-5 by 0-1 (pixels 0-47 by 0-15); a bar over its second row and
  // past its right edge; two line ends scroll it up once.
  const Drawing d = DrawScript("!|w0000050110|S0109|B0008380F\n\r\n\r\n");
  EXPECT_EQ(d.picture.at(0, 0), 9);  // moved up a row
  EXPECT_EQ(d.picture.at(47, 7), 9);
  EXPECT_EQ(d.picture.at(0, 8), 0);  // the row scrolled in
  EXPECT_EQ(d.picture.at(47, 15), 0);
  EXPECT_EQ(d.picture.at(48, 8), 9);  // beside the window, kept
  EXPECT_EQ(d.picture.at(48, 0), 0);
}

}  // namespace
}  // namespace ripdraw
