// The drawing's commands and state as scripts in and pixels out, its
// resources (icons, scenes) and what it notes of them, and its bounds:
// any values the reading gives, any bytes, drawn the same however they
// arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/commands.h"
#include "ripdraw/lines.h"
#include "ripdraw/screen.h"
#include "tests/draw_script.h"

namespace ripdraw::testing {
namespace {

// Looks at the whole picture where the other checks look at chosen pixels, so a test can show how
// much was drawn in one colour. The comparison gives 1 for a match and 0 otherwise, so adding it
// counts.
int Count(const Picture& p, std::uint8_t index) {
  int n = 0;
  for (const std::uint8_t v : p.pixels) n += v == index;
  return n;
}

// The script has no leading "!", which the loop adds. An expected index of 0 matters as much as a
// colour: it shows where a shape stops, as {21, 12, 0} does just right of the bar whose last
// column is 20.
struct Case {
  const char* what;
  std::string script;
  std::vector<std::array<int, 3>> pixels;  // x, y, index
};

// One command or state each, a few pixels that show it.
TEST(Commands, LeaveTheirPixels) {
  // Numbers in a script are base 36, so 0K is 20, whose low four bits give 4. In the row of
  // PUT_IMAGE's modes the image is 6 over a bar of 3: 6 ^ 3 is 5, 6 | 3 is 7, 6 & 3 is 2, NOT 6
  // within four bits is 9, and mode 5 leaves the 3. COPY_REGION is given columns 5 to 8, but whole
  // bytes are columns 0 to 15, so the pixels at 3 and 9 both move.
  const std::vector<Case> cases = {
      {"COLOR takes the colour's low four bits",
       "|c0F|X" + Pairs({1, 1}) + "|c0K|X" + Pairs({2, 1}),
       {{1, 1, 15}, {2, 1, 4}}},
      {"PIXEL draws in the colour", "|c03|X" + Pairs({5, 6}), {{5, 6, 3}, {6, 6, 0}}},
      {"RECTANGLE is its four sides",
       "|R" + Pairs({10, 10, 20, 15}),
       {{10, 10, 15}, {20, 15, 15}, {15, 10, 15}, {10, 12, 15}, {15, 12, 0}}},
      {"BAR fills both corners' rows and columns, with no outline",
       "|c01|S0102|B" + Pairs({20, 15, 10, 10}),
       {{10, 10, 2}, {20, 15, 2}, {15, 12, 2}, {21, 12, 0}, {15, 16, 0}}},
      {"POLYLINE leaves its ends apart",
       "|l03" + Pairs({0, 0, 10, 0, 10, 10}),
       {{5, 0, 15}, {10, 5, 15}, {5, 5, 0}}},
      {"POLYGON joins its last point to its first",
       "|P03" + Pairs({0, 0, 10, 0, 10, 10}),
       {{5, 5, 15}}},
      {"FILL_STYLE 0 fills with the background",
       "|S010F|B" + Pairs({0, 0, 9, 9}) + "|S0004|B" + Pairs({0, 0, 4, 4}),
       {{2, 2, 0}, {7, 7, 15}}},
      {"FILL_PATTERN is a user pattern, top row first, bit 7 leftmost",
       "|s" + Pairs({0x80, 0, 0, 0, 0, 0, 0, 0x01, 5}) + "|B" + Pairs({0, 0, 7, 7}),
       {{0, 0, 5}, {1, 0, 0}, {7, 7, 5}, {0, 7, 0}}},
      {"FILL floods to the border colour",
       "|R" + Pairs({10, 10, 20, 20}) + "|S0106|F" + Pairs({15, 15, 15}),
       {{15, 15, 6}, {11, 11, 6}, {10, 10, 15}, {25, 25, 0}}},
      {"FILL on the border colour fills nothing",
       "|R" + Pairs({10, 10, 20, 20}) + "|S0106|F" + Pairs({10, 15, 15}),
       {{15, 15, 0}, {25, 25, 0}}},
      {"WRITE_MODE 1 draws a line by XOR: twice, nothing",
       "|W01|L" + Pairs({0, 5, 9, 5}) + "|L" + Pairs({0, 5, 9, 5}),
       {{3, 5, 0}}},
      {"XOR mixes with what is there",
       "|S0103|B" + Pairs({0, 0, 9, 9}) + "|c05|W01|L" + Pairs({0, 5, 9, 5}),
       {{3, 5, 6}, {3, 4, 3}}},
      {"fills never XOR",
       "|W01|S0103|B" + Pairs({0, 0, 9, 9}) + "|B" + Pairs({0, 0, 9, 9}),
       {{3, 3, 3}}},
      {"a pie slice never XORs, its radii solid whatever the style",
       "|W01|=01000001|S0100|I" + Pairs({50, 50, 0, 90, 20}) + "|I" + Pairs({50, 50, 0, 90, 20}),
       {{60, 50, 15}, {61, 50, 15}, {50, 42, 15}}},
      {"a circle never XORs",
       "|W01|C" + Pairs({50, 50, 10}) + "|C" + Pairs({50, 50, 10}),
       {{60, 50, 15}}},
      {"VIEWPORT all 0 draws nothing",
       "|v00000000|X0000|X0101|v0000HR9Q|X0202",
       {{0, 0, 0}, {1, 1, 0}, {2, 2, 15}}},
      {"ERASE_VIEW clears only the viewport",
       "|S010F|B" + Pairs({0, 0, 99, 99}) + "|v" + Pairs({10, 10, 20, 20}) + "|E",
       {{15, 15, 0}, {5, 5, 15}, {21, 21, 15}}},
      {"ERASE_VIEW of a viewport past the screen's right side clears nothing",
       "|S010F|B" + Pairs({600, 0, 639, 99}) + "|v" + Pairs({666, 10, 700, 50}) + "|E",
       {{639, 20, 15}, {600, 20, 15}}},
      {"RESET_WINDOWS clears the screen and the viewport",
       "|S010F|v" + Pairs({10, 10, 20, 20}) + "|B0000HR9Q|*|X0000",
       {{15, 15, 0}, {0, 0, 15}}},
      {"GET_IMAGE and PUT_IMAGE copy",
       "|c04|X" + Pairs({1, 1}) + "|1C" + Pairs({0, 0, 2, 2}) + "0|1P" + Pairs({100, 100}) + "000",
       {{101, 101, 4}, {100, 100, 0}}},
      {"PUT_IMAGE XOR, OR, AND and NOT",
       "|S0106|B" + Pairs({0, 0, 0, 0}) + "|1C" + Pairs({0, 0, 0, 0}) + "0|S0103|B" +
           Pairs({10, 0, 14, 0}) + "|1P" + Pairs({10, 0}) + "010|1P" + Pairs({11, 0}) + "020|1P" +
           Pairs({12, 0}) + "030|1P" + Pairs({13, 0}) + "040|1P" + Pairs({14, 0}) + "050",
       {{10, 0, 5}, {11, 0, 7}, {12, 0, 2}, {13, 0, 9}, {14, 0, 3}}},
      {"PUT_IMAGE is placed from the viewport's corner and cut to the screen alone",
       "|c04|B" + Pairs({0, 0, 9, 9}) + "|1C" + Pairs({0, 0, 9, 9}) + "0|v" +
           Pairs({100, 100, 104, 104}) + "|1P" + Pairs({0, 0}) + "000|1P" + Pairs({535, 245}) +
           "000",
       {{104, 104, 15}, {109, 109, 15}, {110, 110, 0}, {99, 99, 0}, {639, 349, 0}, {638, 349, 15}}},
      {"COPY_REGION moves whole bytes of eight pixels to another row",
       "|c02|X" + Pairs({3, 0}) + "|X" + Pairs({9, 1}) + "|1G" + Pairs({5, 0, 8, 1}) + "00" +
           Pairs({100}),
       {{3, 100, 2}, {9, 101, 2}, {3, 0, 2}}},
      {"ONE_PALETTE and SET_PALETTE change nothing drawn", "|a0F01|X0000", {{0, 0, 15}}},
  };
  for (const Case& c : cases) {
    // Each case has a drawing of its own, so a write mode, viewport or fill style set by one row
    // does not reach the next, and rows may stand in any order.
    const DrawnScript d = DrawScript("!" + c.script);
    for (const auto& [x, y, index] : c.pixels)
      EXPECT_EQ(int{d.at(x, y)}, index) << c.what << ": pixel " << x << "," << y;
  }
}

// These commands change the palette and not the pixels. |a0F01 gives entry 15 the master 1; |a0010
// gives entry 0 the master 36, since its 10 is in base 36.
TEST(Commands, PaletteCommandsAndResetWindows) {
  DrawnScript d = DrawScript("!|a0F01|a0010");
  EXPECT_EQ(d.picture.palette[15], 1);
  EXPECT_EQ(d.picture.palette[0], 36);
  // The values go to the entries in order. Entry 6 tells more than most: it starts as 20, so a 6
  // there shows that the list was taken, where entry 1 would be 1 either way.
  d = DrawScript("!|Q" + Pairs({63, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(d.picture.palette[0], 63);
  EXPECT_EQ(d.picture.palette[6], 6);
  d = DrawScript("!|a0F01|*");
  EXPECT_EQ(d.picture.palette, kDefaultPalette);
  // A palette entry past 15, or a master past 63, keeps within the EGA's.
  d = DrawScript("!|aZZZZ");
  // The command is passed over, not wrapped: ZZ is 1295, whose low four bits and low six bits are
  // both 15, so masking would put 15 in entry 15, which starts as 63.
  EXPECT_EQ(d.picture.palette, kDefaultPalette);
}

TEST(Resources, IconsLoadedByNameWithTheirExtensionAdded) {
  MemoryResources icons;
  // A picture of one pixel: four bytes hold width - 1 and height - 1, then comes one byte for each
  // plane, bit 3 first, so 0x80 there alone gives colour 8. The length is passed because a plain C
  // string would end at the first zero byte.
  icons.Add(Resource::kIcon, "MEOW3.ICN", std::string("\x00\x00\x00\x00\x80\x00\x00\x00", 8));
  const DrawnScript d = DrawScript("!|1I" + Pairs({5, 5}) + "00110meow3", icons);
  EXPECT_EQ(int{d.at(5, 5)}, 8);
  EXPECT_TRUE(d.drawn.substitutes.empty());
  EXPECT_EQ(icons.asked, std::vector<std::string>{"MEOW3.ICN"});
}

TEST(Resources, AnIconToTheClipboardIsPutAgain) {
  MemoryResources icons;
  icons.Add(Resource::kIcon, "A.ICN", std::string("\x00\x00\x00\x00\x80\x80\x80\x80", 8));
  // The 1 after the mode 00 also puts the icon on the clipboard, so PUT_IMAGE has a picture with
  // no GET_IMAGE before it. The bit is set in all four planes: 8 + 4 + 2 + 1 = 15.
  const DrawnScript d =
      DrawScript("!|1I" + Pairs({5, 5}) + "00110A.ICN|1P" + Pairs({50, 60}) + "000", icons);
  EXPECT_EQ(int{d.at(5, 5)}, 15);
  EXPECT_EQ(int{d.at(50, 60)}, 15);
}

TEST(Resources, AMissingOrBadIconIsNamedOnceAndPassedOver) {
  MemoryResources icons;
  // The header asks for 8 by 8 pixels: one byte a row, eight rows and four planes make 32 bytes,
  // and only one follows.
  icons.Add(Resource::kIcon, "SHORT.ICN", std::string("\x07\x00\x07\x00\x80", 5));
  const DrawnScript d = DrawScript(
      "!|1I000000010NONE.ICN|X0101|1I000000010none.icn\n"
      "!|1I000000010SHORT.ICN|1I000000010SHORT.ICN",
      icons);
  // NONE.ICN and none.icn count as one name. An empty reason stands for an icon not found; one
  // found but unusable carries its reason.
  EXPECT_EQ(d.drawn.substitutes,
            (std::vector<Substitute>{{"icon NONE.ICN", ""},
                                     {"icon SHORT.ICN", "shorter than the picture it holds"}}));
  // This pixel's command follows the missing icon on the same line, so a missing icon does not end
  // the line.
  EXPECT_EQ(int{d.at(1, 1)}, 15);
  EXPECT_EQ(Count(d.picture, 15), 1);
}

TEST(Resources, AScenePlaysIntoTheDrawing) {
  MemoryResources scenes;
  scenes.Add(Resource::kScene, "PART.RIP", "!|c04|X0101\n");
  // A scene works on the caller's state and not on a copy of its own: its |c04 still holds when
  // the calling script draws at 2, 2, which would otherwise be 15.
  const DrawnScript d = DrawScript("!|1R00000000PART.RIP\n!|X0202\n", scenes);
  EXPECT_EQ(int{d.at(1, 1)}, 4);
  EXPECT_EQ(int{d.at(2, 2)}, 4);  // the scene's colour stays
  EXPECT_TRUE(d.drawn.substitutes.empty());
}

TEST(Resources, AScenesThatReadThemselvesEnd) {
  MemoryResources scenes;
  scenes.Add(Resource::kScene, "LOOP.RIP", "!|c04|X0101|1R00000000LOOP.RIP\n");
  const DrawnScript d = DrawScript("!|1R00000000LOOP.RIP\n!|X0202\n", scenes);
  // The nested reading is cut off somewhere, and the calling script must still go on to its own
  // next line.
  EXPECT_EQ(int{d.at(2, 2)}, 4);
  EXPECT_LE(scenes.asked.size(), 5u);
}

TEST(Resources, ScenesThatReadThemselvesTwiceCostNoMoreThanABudget) {
  MemoryResources scenes;
  scenes.Add(Resource::kScene, "TWICE.RIP", "!|1R00000000TWICE.RIP|1R00000000TWICE.RIP\n");
  const DrawnScript d = DrawScript("!|1R00000000TWICE.RIP\n", scenes);
  // Each reading of this scene asks for two more, so a limit on depth alone would let the number
  // double at every level; the count for the whole drawing is what must stay small. A scene left
  // out for this reason is not noted as missing.
  EXPECT_LE(scenes.asked.size(), 16u);
  EXPECT_TRUE(d.drawn.substitutes.empty());
}

TEST(Resources, AMissingSceneIsNamedOnce) {
  const DrawnScript d = DrawScript("!|1R00000000GONE.RIP\n!|1R00000000GONE.RIP\n");
  EXPECT_EQ(d.drawn.substitutes, (std::vector<Substitute>{{"scene GONE.RIP", ""}}));
}

// The seams the text draws through: a segment and a pixel in the view,
// clipped and in the write mode; rectangles of the screen filled and
// moved whatever the viewport.
TEST(Screen, TheTextsSeams) {
  Picture picture;
  Screen screen(picture);
  screen.SetViewport({10, 10, 20, 20});
  screen.color = 3;
  // Coordinates count from the viewport's corner, so row 5 is row 15 of the screen and the segment
  // would run from column 5 to 40; only columns 10 to 20 are inside.
  DrawSegment(screen, -5, 5, 30, 5);
  EXPECT_EQ(int{picture.at(10, 15)}, 3);
  EXPECT_EQ(int{picture.at(20, 15)}, 3);
  EXPECT_EQ(int{picture.at(21, 15)}, 0);
  EXPECT_EQ(int{picture.at(9, 15)}, 0);
  screen.write_mode = WriteMode::kXor;
  // The pixel at 10, 15 already shows 3, and 3 ^ 3 is 0.
  screen.Plot(0, 5);
  EXPECT_EQ(int{picture.at(10, 15)}, 0);
  screen.PutScreen(0, 0, 7);
  screen.PutScreen(640, 0, 7);
  EXPECT_EQ(int{picture.at(0, 0)}, 7);
  screen.FillScreenRect({0, 100, 639, 101}, 5);
  screen.PutScreen(4, 102, 9);
  // A positive count moves rows up: row 100 takes the 5 of row 101, row 101 takes the 9 of row
  // 102, and row 102, left empty, gets 2.
  screen.ScrollScreenRect({0, 100, 639, 102}, 1, 2);
  EXPECT_EQ(int{picture.at(4, 100)}, 5);
  EXPECT_EQ(int{picture.at(4, 101)}, 9);
  EXPECT_EQ(int{picture.at(4, 102)}, 2);
  // A negative count moves rows down: row 102 takes the 5 of row 100, and the two rows left empty
  // get 1.
  screen.ScrollScreenRect({0, 100, 639, 102}, -2, 1);
  EXPECT_EQ(int{picture.at(4, 100)}, 1);
  EXPECT_EQ(int{picture.at(4, 101)}, 1);
  EXPECT_EQ(int{picture.at(4, 102)}, 5);
  // The count is larger than the rectangle's three rows, so there is nothing to move and only the
  // fill is left to see.
  screen.ScrollScreenRect({0, 100, 639, 102}, 5, 6);
  EXPECT_EQ(int{picture.at(4, 101)}, 6);
}

// Every command with its numbers at their largest: the drawing stays on
// the screen and within the palette.
TEST(Bounds, EveryCommandAtItsLargestValues) {
  std::string script;
  // Built from the reader's own table, so a command added there is drawn here with no change to
  // the test.
  for (const reading::CommandRow& row : reading::kCommandRows) {
    std::string line = "!|" + std::string(row.cmd);
    for (const reading::Param& p : row.params()) {
      if (p.kind == reading::Kind::kNumber) line += std::string(p.width, 'Z');
      // The count ZZ is 1295 and each point takes four digits, so the list is exactly as long as
      // its count says.
      if (p.kind == reading::Kind::kPoints) line += "ZZ" + std::string(4 * 1295, 'Z');
      if (p.kind == reading::Kind::kText) line += "ZZZZZZZZ.ICN";
    }
    script += line + "\n";
  }
  // And at their smallest, and the largest once more in other styles.
  std::string zeros;
  for (const reading::CommandRow& row : reading::kCommandRows) {
    std::string line = "!|" + std::string(row.cmd);
    for (const reading::Param& p : row.params())
      if (p.kind == reading::Kind::kNumber) line += std::string(p.width, '0');
    zeros += line + "\n";
  }
  const DrawnScript d = DrawScript(script + zeros + "!|=00000003|S0B0F\n" + script);
  for (const std::uint8_t v : d.picture.pixels) ASSERT_LT(v, 16);
  for (const std::uint8_t v : d.picture.palette) ASSERT_LT(v, 64);
}

// Many fills of the whole screen, the longest curves, and a polygon of
// the most points: each bounded by the screen.
TEST(Bounds, HostileScriptEnds) {
  std::string script = "!|c0F";
  for (int i = 0; i < 300; ++i) script += "|S" + Mega(i % 12) + Mega(i % 16) + "|F0A0A0F";
  for (int i = 0; i < 200; ++i)
    script +=
        "|=0000000" + std::string(i % 2 ? "3" : "1") + "|CZZZZZZ|VZZZZ00A0ZZZZ|ZZZZZ0000ZZ00ZZZZZZ";
  script += "|pZZ";
  // 37 and 91 share no factor with 1296, so no column or row comes twice, and the edges jump back
  // and forth across the screen and far past it.
  for (int i = 0; i < 1295; ++i) script += Pairs({(i * 37) % 1296, (i * 91) % 1296});
  const DrawnScript d = DrawScript(script + "\n");
  for (const std::uint8_t v : d.picture.pixels) ASSERT_LT(v, 16);
}

// The picture does not depend on how the script arrives.
TEST(Bounds, SamePictureWhateverTheBlockSize) {
  // The backslash and line end split the Bezier command just before its last number, 0Z, so a
  // continued line is part of what must be read alike.
  std::string script = "!|c0E|=00000003|C3K3K20|S0906|F3K3K0E|o6464202O|Z0000101020203030\\\n0Z";
  script += "|p04" + Pairs({10, 10, 200, 30, 150, 300, 12, 200}) + "|1C" + Pairs({0, 0, 90, 90}) +
            "0|1P" + Pairs({300, 100}) + "010\n";
  NoResources none;
  const DrawnScript whole = DrawScript(script, none);
  // Blocks of 1 cut between any two bytes; the odd sizes let the cuts fall at shifting places
  // within commands and numbers.
  for (const std::size_t block : {1u, 2u, 3u, 5u, 7u, 64u}) {
    const DrawnScript part = DrawScript(script, none, block);
    EXPECT_EQ(part.picture.pixels, whole.picture.pixels) << "block " << block;
  }
}

}  // namespace
}  // namespace ripdraw::testing
