// What the terminal's screens showed of its drawing where the protocol
// document is silent or wrong: each reading a row, with the screen that
// shows it, a script that draws it and the pixels it must leave. The
// manual's READING section says the same in words.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/draw_script.h"

namespace ripdraw::testing {
namespace {

// x and y are counted on the screen, even where a row's script sets a viewport: with the
// viewport's corner at 72, 72, a pixel the script draws at 1, 1 is expected at 73, 73. The index
// is a drawing colour from 0 to 15 and not one of the EGA's 64 masters, so these checks do not
// depend on the palette.
struct Pixel {
  int x, y;
  std::uint8_t index;
};

// One rule of the drawing, told in words and tied to pixels that would differ without it. The rows
// do not lean on each other, so one may be added, moved or taken out alone.
struct Reading {
  const char* what;
  // Only a label for the failure message. The test does not open the screen, so it needs no corpus
  // to run, and a wrong name here would not make it fail.
  const char* screen;  // a screen that shows it
  // Starts at its first "|", since the test puts the "!" before it. That serves the first line
  // alone: a script of several lines brings its own, as the NO_MORE row does with "!|#", and its
  // lines without one are the raw text that row is about. What a script does not set keeps its
  // starting value, so a line drawn with no |c before it comes out as 15.
  std::string script;
  // Often a drawn pixel beside one that must stay as it was. The drawn one alone would also pass
  // for a shape that is too large, and the untouched one alone for a shape not drawn at all, so
  // keep both when a row is changed.
  std::vector<Pixel> pixels;
};

// Several rows turn on a fraction dropped rather than rounded. A circle of radius 29 has the
// vertical radius 29 * 7750 / 10000 = 22.475, so 22: from centre row 100 its top is at 78, and 77
// is empty. The polygon's edge from 222, 73 to 223, 254 crosses row 200 at 222 + 127 / 181, about
// 222.7; the crossing is taken as 222, so the fill's 7 shows there although the outline has
// already stepped to 223.
std::vector<Reading> Readings() {
  // In the first rows bit 0 of the pattern falls on the line's first point. 0xFC78 has bits 3 to 6
  // and 10 to 15 set, so from column 286 it shows 289 to 292 and 296 to 301, and starts again at
  // 302. The user pattern 1296 is 0x510, bits 4, 8 and 10, so from 502 it shows 506, 510 and 512.
  // The line from 354 back to 329 counts leftward: offsets 3 and 7 are drawn, at 351 and 347,
  // offsets 2 and 8 are not.
  return {
      {"line-style patterns run from their least significant bit",
       "test/L_LINE",
       "|c0A|=01000001|L" + Pairs({178, 50, 203, 50}),
       {{178, 50, 0}, {179, 50, 0}, {180, 50, 10}, {181, 50, 10}, {182, 50, 0}}},
      {"the centre style is BGI's 0xFC78",
       "test/L_LINE",
       "|c0B|=02000001|L" + Pairs({286, 50, 311, 50}),
       {{288, 50, 0},
        {289, 50, 11},
        {292, 50, 11},
        {293, 50, 0},
        {296, 50, 11},
        {301, 50, 11},
        {302, 50, 0}}},
      {"a user pattern runs from its least significant bit too",
       "test/L_LINE",
       "|c0D|=04" + Mega(1296, 4) + "01|L" + Pairs({502, 50, 527, 50}),
       {{505, 50, 0}, {506, 50, 13}, {510, 50, 13}, {511, 50, 0}, {512, 50, 13}}},
      {"a line along a row starts its pattern at its first point",
       "test/L_LINE",
       "|c0C|=03000001|L" + Pairs({354, 50, 329, 50}),
       {{352, 50, 0}, {351, 50, 12}, {347, 50, 12}, {346, 50, 0}}},
      {"a line runs from its upper end, stepping across at the half-way point",
       "test/L_LINE",
       "|L" + Pairs({21, 260, 20, 220}),
       {{20, 239, 15}, {21, 240, 15}, {20, 240, 0}}},
      {"a thick line is three lines side by side across its main direction",
       "test/L_LINE",
       "|=00000003|L" + Pairs({100, 100, 120, 100}) + "|L" + Pairs({200, 100, 200, 120}),
       {{110, 98, 0},
        {110, 99, 15},
        {110, 101, 15},
        {110, 102, 0},
        {199, 110, 15},
        {201, 110, 15},
        {202, 110, 0}}},
      {"a thick line's three lines are each cut to the viewport on its own",
       "set1/GHOST",
       "|=00000003|c02|L" + Pairs({0, 89, 21, 58}),
       {{8, 75, 0}, {9, 75, 2}, {10, 75, 2}, {8, 76, 2}, {10, 76, 2}}},
      {"fill patterns are aligned to the screen, bit 7 the leftmost pixel",
       "test/S_FILL",
       "|S0301|B" + Pairs({3, 0, 15, 7}),
       {{7, 0, 1}, {6, 0, 0}, {6, 1, 1}, {15, 0, 1}, {8, 7, 1}, {3, 4, 1}}},
      {"a pattern's clear bits are painted with colour 0",
       "test/S_FILL",
       "|S010F|B" + Pairs({0, 0, 15, 7}) + "|S0301|B" + Pairs({0, 0, 15, 7}),
       {{7, 0, 1}, {6, 0, 0}}},
      {"a circle's vertical radius is the radius times 7750 / 10000, rounded down",
       "test/COVAI",
       "|C" + Pairs({100, 100, 29}),
       {{100, 78, 15}, {100, 77, 0}, {129, 100, 15}, {130, 100, 0}}},
      {"an ellipse's pixel is the one of two whose errors sum toward it",
       "test/COVAI",
       "|O" + Pairs({180, 36, 0, 360, 10, 29}),
       {{189, 45, 15}, {190, 45, 0}, {186, 58, 15}, {187, 58, 0}}},
      {"an ellipse's run from its top ends with the first pixel at or past the turn, which "
       "closes a narrow ellipse",
       "set1/NEWMOUNT",
       "|O" + Pairs({100, 100, 0, 360, 5, 22}),
       {{102, 79, 15}, {101, 79, 0}, {103, 80, 0}, {102, 80, 15}}},
      {"where the two runs of an ellipse meet on a pixel, neither takes one more",
       "set1/NOSHIT",
       "|O" + Pairs({100, 100, 0, 360, 4, 4}),
       {{103, 98, 15}, {104, 98, 0}, {103, 97, 15}, {102, 97, 15}}},
      {"an ellipse's run from its side stops below the row where the run from its top ended",
       "test/COVAI",
       "|C" + Pairs({100, 100, 3}) + "|O" + Pairs({200, 100, 0, 360, 3, 2}),
       {{103, 99, 0}, {102, 99, 15}, {103, 100, 15}, {203, 99, 0}, {202, 101, 15}}},
      {"an ellipse is reckoned with the ratio of its radii's squares in hundredths, rounded "
       "down",
       "test/C_WELL",
       "|C" + Pairs({100, 100, 77}),
       {{110, 41, 15}, {111, 41, 0}, {111, 42, 15}, {156, 59, 15}, {156, 60, 0}}},
      {"a tall ellipse is reckoned with its radii's roles exchanged",
       "set2/WC-PF",
       "|O" + Pairs({100, 100, 0, 360, 24, 74}),
       {{124, 85, 15}, {123, 85, 0}}},
      {"a radius of 0 is drawn as 1",
       "test/COVAI",
       "|C" + Pairs({18, 225, 0}),
       {{18, 224, 15}, {17, 225, 15}, {19, 225, 15}, {18, 226, 15}, {18, 225, 0}}},
      {"a thick curve is thick lines between its points at whole degrees, rounded down",
       "set1/GHOST",
       "|=00000003|c0B|S010B|o" + Pairs({494, 314, 3, 6}),
       {{494, 307, 11}, {493, 307, 0}, {490, 314, 11}, {497, 314, 11}, {498, 314, 0}}},
      {"a thick circle follows its points rounded down",
       "test/C_WELL",
       "|=00000003|c08|C" + Pairs({227, 39, 367}),
       {{592, 44, 8}, {594, 44, 8}, {595, 44, 0}}},
      {"a thick curve whose radii are both 0 draws nothing, one of radius 0 and 1 its lines",
       "test/COVAI",
       "|=00000003|c0D|C" + Pairs({54, 225, 0}) + "|c0C|O" + Pairs({126, 225, 0, 360, 0, 0}) +
           "|O" + Pairs({198, 225, 0, 360, 0, 1}),
       {{54, 224, 0},
        {54, 225, 0},
        {54, 226, 0},
        {126, 225, 0},
        {126, 226, 0},
        {198, 227, 12},
        {197, 225, 12}}},
      {"a curve's points at whole degrees are found with sines of whole 32768ths, their "
       "fraction dropped",
       "test/C_WELL",
       "|=00000003|c08|C" + Pairs({227, 39, 262}),
       {{44, 184, 8}, {44, 187, 0}, {45, 188, 0}, {409, 184, 8}, {409, 187, 0}, {408, 188, 0}}},
      {"an arc runs between the angles of its end points, their coordinates rounded down",
       "test/V_ARC",
       "|V" + Pairs({161, 180, 0, 288, 136, 136}),
       {{202, 310, 15}, {203, 309, 0}, {297, 180, 15}, {297, 181, 0}}},
      {"an arc's end point may lie past its angle on the curve",
       "set1/VOTE",
       "|V" + Pairs({494, 190, 11, 104, 10, 5}),
       {{491, 185, 15}, {490, 185, 0}}},
      {"a pie slice runs from the smaller of its angles to the larger",
       "test/COVAI",
       "|c0A|S0101|i" + Pairs({468, 315, 108, 72, 29, 29}),
       {{468, 300, 1}, {468, 330, 0}, {459, 288, 10}, {476, 288, 10}}},
      {"a pie slice's fill does not pass its curve, though its points at whole degrees may",
       "test/COVAI",
       "|c0A|S0101|i" + Pairs({324, 315, 0, 360, 29, 29}),
       {{310, 289, 0}, {311, 289, 10}, {313, 289, 1}, {307, 291, 0}, {308, 291, 10}}},
      {"a pie slice's thick curve is its thin pixels with one more each side across it",
       "test/COVAI",
       "|=00000003|c0A|S0101|i" + Pairs({540, 246, 36, 324, 29, 10}),
       {{532, 235, 10}, {548, 235, 10}, {540, 234, 0}, {540, 236, 10}}},
      {"where a pie slice's thick curve turns from flat to steep, its pixel has one more each "
       "side along the row, each only within the slice's own angles",
       "test/COVAI",
       "|=00000003|c0A|S0101|I" + Pairs({324, 246, 36, 216, 29}) + "|i" +
           Pairs({468, 246, 36, 144, 10, 29}),
       {{300, 233, 10}, {299, 233, 0}, {348, 233, 0}, {463, 219, 10}, {473, 219, 10}}},
      {"a filled polygon's row is cut where an edge crosses it, reckoned from the edge's "
       "upper end with the fraction dropped",
       "set2/OA-LITE2",
       "|c0F|S0107|p04" + Pairs({222, 73, 223, 254, 300, 254, 300, 73}),
       {{222, 200, 7}, {221, 200, 0}}},
      {"a filled polygon drawn in colour 0 has no outline",
       "set1/PLANE",
       "|S010F|B" + Pairs({0, 0, 639, 349}) + "|c00|S0102|p04" +
           Pairs({100, 100, 100, 150, 150, 150, 150, 100}),
       {{120, 150, 15}, {120, 100, 2}, {150, 120, 2}, {120, 151, 15}}},
      {"the flood fill finds no run that lies in the first or last column alone",
       "test/F_FILL1",
       "|c0F|L" + Pairs({1, 216, 639, 216}) + "|L" + Pairs({0, 288, 638, 288}) + "|S0104|F" +
           Pairs({324, 252, 15}),
       {{5, 252, 4}, {0, 216, 0}, {5, 200, 0}, {639, 288, 0}, {5, 300, 0}}},
      {"the flood fill passes a gap of one pixel away from the edges",
       "test/F_FILL1",
       "|c0F|L" + Pairs({0, 144, 432, 144}) + "|L" + Pairs({434, 144, 639, 144}) + "|S0104|F" +
           Pairs({10, 200, 15}),
       {{433, 144, 4}, {10, 100, 4}}},
      {"the mouse pointer's tip is left in the screen's last pixel over a fill",
       "test/F_FILL1",
       "|S0101|F" + Pairs({10, 10, 15}),
       {{639, 349, 0}, {638, 349, 1}, {639, 348, 1}}},
      {"the mouse pointer's tip is left in the screen's last pixel over a bar",
       "set1/CITY",
       "|S0102|B" + Pairs({0, 133, 639, 349}),
       {{639, 349, 0}, {638, 349, 2}, {639, 348, 2}}},
      {"a fill starts no run at a pixel that already shows its colour",
       "set3/US-SUCCO",
       "|c07|R" + Pairs({10, 10, 100, 50}) + "|R" + Pairs({10, 50, 100, 90}) + "|c08|X" +
           Pairs({50, 50}) + "|S0108|F" + Pairs({30, 30, 7}),
       {{30, 30, 8}, {50, 50, 8}, {30, 70, 0}}},
      {"a fill starts no run at a pixel that already shows what its pattern paints there",
       "set1/CARN",
       "|c07|R" + Pairs({10, 10, 100, 50}) + "|R" + Pairs({10, 50, 100, 90}) + "|c00|X" +
           Pairs({50, 50}) + "|s" + Pairs({85, 170, 85, 170, 85, 170, 85, 170, 7}) + "|F" +
           Pairs({30, 30, 7}),
       {{31, 30, 7}, {30, 30, 0}, {30, 31, 7}, {31, 70, 0}}},
      {"a fill in colour 0 starts runs at pixels of colour 0 too",
       "set1/GHOST",
       "|S010F|B" + Pairs({0, 0, 639, 349}) + "|c07|R" + Pairs({10, 10, 100, 50}) + "|R" +
           Pairs({10, 50, 100, 90}) + "|c00|X" + Pairs({50, 50}) + "|S0100|F" + Pairs({30, 30, 7}),
       {{30, 30, 0}, {30, 70, 0}, {5, 5, 15}}},
      // A box with a wall hung from its top: from the left chamber the fill
      // goes down under the wall and must turn back up to reach the right.
      {"a fill in colour 0 never turns back",
       "set1/FIERO",
       "|S010F|B" + Pairs({0, 0, 639, 349}) + "|c00|R" + Pairs({100, 100, 200, 200}) + "|L" +
           Pairs({150, 100, 150, 180}) + "|S0100|F" + Pairs({120, 120, 0}),
       {{120, 105, 0}, {120, 190, 0}, {175, 190, 0}, {175, 150, 15}, {175, 181, 0}}},
      {"a pattern fill in colour 0 never turns back",
       "set1/CARN",
       "|S010F|B" + Pairs({0, 0, 639, 349}) + "|c00|R" + Pairs({100, 100, 200, 200}) + "|L" +
           Pairs({150, 100, 150, 180}) + "|s" + Pairs({85, 170, 85, 170, 85, 170, 85, 170, 0}) +
           "|F" + Pairs({120, 120, 0}),
       {{120, 120, 0}, {121, 120, 0}, {175, 190, 0}, {175, 150, 15}}},
      {"a fill in colour 0 never turns back, whatever its border",
       "set1/HOLLY",
       "|S0101|B" + Pairs({0, 0, 639, 349}) + "|c0F|R" + Pairs({100, 100, 200, 200}) + "|L" +
           Pairs({150, 100, 150, 180}) + "|S0100|F" + Pairs({120, 120, 15}),
       {{120, 120, 0}, {175, 190, 0}, {175, 150, 1}, {50, 50, 1}}},
      {"a fill in another colour turns back",
       "set3/US-SUCCO",
       "|S010F|B" + Pairs({0, 0, 639, 349}) + "|c00|R" + Pairs({100, 100, 200, 200}) + "|L" +
           Pairs({150, 100, 150, 180}) + "|S0107|F" + Pairs({120, 120, 0}),
       {{120, 105, 7}, {175, 190, 7}, {175, 150, 7}, {175, 105, 7}, {50, 50, 15}}},
      {"a solid flood fill begun off its own colour stops at that colour as at the border",
       "set3/US-SUCCO",
       "|S0104|B" + Pairs({0, 100, 639, 100}) + "|S0104|F" + Pairs({50, 200, 15}),
       {{50, 200, 4}, {50, 100, 4}, {50, 50, 0}}},
      {"a solid flood fill begun on its own colour stops at the border alone",
       "set1/GHOST",
       "|S0104|B" + Pairs({0, 100, 639, 100}) + "|S0104|F" + Pairs({50, 100, 15}),
       {{50, 200, 4}, {50, 50, 4}}},
      {"a fill and a bar reach the screen's last pixel, which a copy of it shows",
       "set2/OA-LITE2",
       "|S0101|F" + Pairs({10, 10, 15}) + "|1C" + Pairs({639, 349, 639, 349}) + "0|1P" +
           Pairs({0, 0}) + "000|S0103|B" + Pairs({0, 220, 639, 349}) + "|1C" +
           Pairs({639, 349, 639, 349}) + "0|1P" + Pairs({1, 0}) + "000",
       {{0, 0, 1}, {1, 0, 3}, {639, 349, 0}}},
      {"the mouse pointer's tip is left in the screen's last pixel over a bar of the whole "
       "screen",
       "test/ICONS",
       "|S0101|B" + Pairs({0, 0, 639, 349}),
       {{639, 349, 0}, {638, 349, 1}, {639, 348, 1}}},
      {"a Bezier curve's points have their fractions dropped",
       "set1/POSADA",
       "|Z" + Pairs({0, 0, 10, 0, 10, 0, 10, 10, 2}),
       {{8, 1, 15}, {9, 1, 0}}},
      {"no raw text is shown after the script's NO_MORE",
       "set1/HELLO2",
       "|c0F\r\nHH\r\n!|#\r\nHH\r\n",
       {{0, 0, 7}, {9, 0, 7}, {0, 8, 0}, {9, 8, 0}}},
      {"a Bezier curve begins with a line from its start to itself, which a thick style draws "
       "as three pixels one above another",
       "set1/OPUS",
       "|=00000003|Z" + Pairs({100, 100, 100, 80, 120, 60, 160, 60, 80}),
       {{100, 101, 15}, {99, 101, 0}, {101, 101, 0}, {99, 100, 15}}},
      {"an image put runs on past the viewport's edge, cut to the screen alone",
       "set1/LTHOUSE",
       "|c09|X" + Pairs({0, 9}) + "|1C" + Pairs({0, 0, 9, 9}) + "0|v" + Pairs({0, 0, 639, 287}) +
           "|1P" + Pairs({100, 280}) + "010",
       {{100, 289, 9}, {100, 288, 0}, {100, 290, 0}}},
      {"a Bezier curve's parameter grows by one step at a time, each addition rounded",
       "set1/OPUS",
       "|Z" + Pairs({224, 141, 210, 153, 224, 168, 226, 168, 48}),
       {{218, 159, 15}, {218, 158, 15}, {219, 159, 15}}},
      {"a Bezier curve's weights are built from the squares of t and 1 - t, the cubes from "
       "the squares, each product rounded in turn",
       "set1/FLIGHT",
       "|Z" + Pairs({639, 126, 474, 119, 38, 88, 0, 125, 50}),
       {{275, 109, 15}, {275, 108, 0}, {258, 108, 15}}},
      {"a Bezier curve's terms are summed in doubles from the first point's, so that a "
       "straight one falls a pixel short of its own line where its weights' sum does",
       "set1/GFIELD2",
       "|Z" + Pairs({385, 291, 385, 297, 385, 303, 385, 311, 50}),
       {{384, 292, 15}, {384, 291, 0}, {384, 294, 0}, {384, 308, 15}}},
      {"a filled polygon whose outline comes back to its first point is closed there: the "
       "step on to the next point is no edge, the last point still joined to the first",
       "set2/P1-DL1",
       "|c00|S010F|p" +
           Pairs({7, 353, 170, 344, 177, 330, 178, 336, 178, 353, 170, 353, 169, 356, 169}),
       {{354, 169, 0}, {355, 169, 0}, {353, 170, 15}, {340, 177, 15}}},
      {"a filled polygon closed at its first point still joins its last point to the first, "
       "so a row may be left with a crossing unpaired",
       "set3/US-SUCCO",
       "|c00|S010F|p" +
           Pairs({7, 100, 100, 120, 100, 120, 120, 100, 120, 100, 100, 90, 130, 80, 110}),
       {{110, 105, 0}, {95, 105, 15}, {110, 115, 0}, {85, 115, 15}}},
      {"a filled polygon's outline is closed at its first point as its inside is, the step on "
       "from there not drawn",
       "set3/SA-STATC",
       "|c0F|S0101|p" +
           Pairs({7, 100, 100, 120, 100, 120, 120, 100, 120, 100, 100, 90, 130, 80, 110}),
       {{97, 110, 1}, {93, 120, 0}, {100, 110, 15}, {85, 120, 15}}},
      {"coordinates are relative to the viewport's corner, and clipped to it",
       "test/v_VIEW",
       "|v" + Pairs({72, 72, 252, 252}) + "|X" + Pairs({1, 1}) + "|X" + Pairs({200, 200}) + "|L" +
           Pairs({0, 100, 300, 100}),
       {{73, 73, 15}, {272, 272, 0}, {72, 172, 15}, {252, 172, 15}, {253, 172, 0}, {71, 172, 0}}},
      {"a thin line is cut to the viewport first, the end outside moved onto the edge "
       "reckoned from itself with the fraction dropped",
       "test/v_VIEW",
       "|v" + Pairs({288, 36, 468, 216}) + "|L" + Pairs({36, 154, 72, 197}),
       {{338, 206, 15}, {337, 206, 0}, {343, 212, 15}, {342, 212, 0}, {346, 216, 15}}},
  };
}

// The flood fill's rows must hold together, since the same box gives different results by colour.
// With a wall hung down to row 180 in a box of rows 100 to 200, a fill in colour 0 begun at 120,
// 120 passes under the wall and reaches 175, 190 but leaves 175, 150 as it was; a fill in colour 7
// climbs there too. In the pattern rows, 85 paints the odd columns of even rows and 170 the even
// columns of odd rows, so at row 30 column 31 is painted and column 30 is clear.
TEST(Readings, EachLeavesItsPixels) {
  // The vector returned by the call lives until the loop ends, so the reference to each row, and
  // the strings in it, stay good throughout.
  for (const Reading& r : Readings()) {
    // A new drawing for each row, so no colour, style or viewport is carried over. No resources
    // are passed, as none of the scripts names an icon or a scene; a row that did would need them
    // given here.
    const DrawnScript d = DrawScript("!" + r.script);
    // EXPECT and not ASSERT, so one run reports every pixel of every row that differs, which helps
    // to tell a changed rule from a single moved pixel. Both sides are made int because a
    // std::uint8_t would be printed as a character.
    for (const Pixel& p : r.pixels)
      EXPECT_EQ(int{d.at(p.x, p.y)}, int{p.index})
          << r.what << " (" << r.screen << "): pixel " << p.x << "," << p.y;
  }
}

// The palette: the EGA's own at the start (the document's table gives
// brown and light grey the wrong masters), each master's bits rgbRGB.
TEST(Readings, PaletteIsTheEgasWithMastersRgbRGB) {
  // An empty script runs no command, so the palette seen here is the one a drawing starts with.
  const DrawnScript d = DrawScript("");
  // The second eight entries are the masters 0 to 7 with 56 added, which sets all three of the
  // bits r, g and b. In the first eight only entry 6 leaves the plain count: master 6 would be a
  // dark yellow, 0xAA, 0xAA, 0, and 20 gives brown in its place.
  const std::array<std::uint8_t, 16> ega = {0,  1,  2,  3,  4,  5,  20, 7,
                                            56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(d.picture.palette, ega) << "any screen that sets no palette: test/S_FILL";
  // The low three bits, R, G and B, are worth 0xAA each and the high three, r, g and b, 0x55 each.
  // 20 is 010 100 in binary, so g and R: 0xAA, 0x55, 0. The three masters chosen have high bits in
  // part, not at all and in full, so exchanging the two halves would show.
  const Rgb brown = RgbOf(20), grey = RgbOf(7), light_red = RgbOf(60);
  // The outer parentheses are needed: without them the macro would take the commas within the
  // braces as separating further arguments.
  EXPECT_EQ((std::array<int, 3>{brown.r, brown.g, brown.b}), (std::array<int, 3>{0xAA, 0x55, 0}));
  EXPECT_EQ((std::array<int, 3>{grey.r, grey.g, grey.b}), (std::array<int, 3>{0xAA, 0xAA, 0xAA}));
  // 60 is 111 100 in binary: R and r add up to 0xAA + 0x55 = 0xFF, and green and blue have only
  // their 0x55.
  EXPECT_EQ((std::array<int, 3>{light_red.r, light_red.g, light_red.b}),
            (std::array<int, 3>{0xFF, 0x55, 0x55}));
}

// An icon's planes come bit 3 first, the leftmost pixel in the high bit
// (test/ICONS).
TEST(Readings, IconPlanesComeBitThreeFirst) {
  MemoryResources icons;
  // 8 x 1: width - 1, height - 1, then the planes of bits 3, 2, 1, 0.
  icons.Add(Resource::kIcon, "DOT.ICN", std::string("\x07\x00\x00\x00\x80\x00\x00\xFF", 8));
  // Put at 10, 20 in mode 00 with the clipboard flag 0, so the icon covers columns 10 to 17 of one
  // row. It is named without its extension and still found as DOT.ICN.
  const DrawnScript d = DrawScript("!|1I" + Pairs({10, 20}) + "000" + "10DOT", icons);
  // The plane of bit 3 marks the leftmost column alone and that of bit 0 marks all eight, so this
  // pixel is 8 + 1 = 9. It shows that the high bit is the left one, but not the order of the
  // planes: read the other way round they would give 1 + 8, which is 9 again.
  EXPECT_EQ(int{d.at(10, 20)}, 9);
  // This pixel settles the order: only the last plane has its bit set here, which gives 1, where
  // the opposite order would give 8.
  EXPECT_EQ(int{d.at(11, 20)}, 1);
  // The first column past the icon: a stored width of 7 means 8 columns, so nothing may be drawn
  // here.
  EXPECT_EQ(int{d.at(18, 20)}, 0);
}

}  // namespace
}  // namespace ripdraw::testing
