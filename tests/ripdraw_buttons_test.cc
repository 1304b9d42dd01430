// Buttons: what the terminal's screens showed of BUTTON_STYLE and BUTTON
// (each reading a row, with the screen that shows it), the cases of every
// style as scripts in and pixels out, a button against the same drawn
// from lines and bars, and hostile buttons.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ripdraw/buttons.h"
#include "tests/draw_script.h"
#include "tests/stroke_font_bytes.h"

namespace ripdraw::testing {
namespace {

// Checks buttons by building RIPscrip command strings, drawing them and sampling palette indices
// of the resulting picture. A Style writes the BUTTON_STYLE command and ButtonAt the BUTTON
// command; a style holds for the buttons after it, so a script must give the style first.
// ExpectRows draws the script of one row at a time, with resources that Files builds once and
// shares, and compares the pixels the row lists. Other tests compare a whole picture with one made
// of lines and bars, call the text splitter and the chisel insets directly, and push numbers to
// the limits of their fields. The constants here are the bits combined into a style's flags.
constexpr int kPlain = 256, kBevel = 512, kChisel = 8, kRecessed = 16, kShadow = 32, kStamp = 64,
              kIcon = 128, kClipboard = 1, kUnderline = 2048, kAdjust = 8192, kSunken = 32768;

// A BUTTON_STYLE: label yellow, shadow black, bevel white and dark grey,
// face magenta, hot key cyan, corners grey, as test/BUTTONS has them.
struct Style {
  // Written four base-36 digits wide, because bits such as 32768 do not fit in two digits, which
  // end at 1295.
  int flags = kPlain;
  // Thickness in pixels. It has an effect only together with kBevel, and 0 is expected to draw one
  // pixel all the same.
  int bevel = 3;
  // Where the label stands: 0 above the face, 1 left of it, 2 centred on it, 3 right, 4 below. The
  // rows expect a value past 4 to centre it as 2 does.
  int orient = 2;
  // A second set of bits: the rows use 2 to colour the hot key's letter, 8 to justify the label
  // left and 16 to justify it right.
  int flags2 = 0;
  // Left at 0, the face comes from the corners of the button. Set, they measure it from x0, y0: 76
  // by 24 at 545, 312 fills columns 545 to 620 and rows 312 to 335.
  int wid = 0, hgt = 0;
  // The command wants the size and the orientation first, which is not the order of the members;
  // braces such as Style{kPlain, 3, 2, 8} follow the members. The colours are fixed here and
  // differ from one another, so a sampled pixel tells which part of the button painted it. The
  // closing zeros fill the command's reserved digits.
  std::string Command() const {
    return "|1B" + Pairs({wid, hgt, orient}) + Mega(flags, 4) + Pairs({bevel, 14, 0, 15, 8, 5}) +
           Pairs({0, flags2, 11, 7}) + "000000";
  }
};
// The text holds up to three parts with <> between them: icon name, label, host command; so "<><>"
// is a button with neither icon nor label. The hot key is passed as a character code. Of the
// flags, 1 draws the button selected and 2 makes it the default for Enter.
std::string ButtonAt(std::initializer_list<int> corners, const std::string& text, int hotkey = 0,
                     int flags = 0) {
  // The flags take a single digit, and the "0" after them is a reserved digit. The text must come
  // last, as it has no length of its own and runs to the next command or the line's end.
  return "|1U" + Pairs(corners) + Mega(hotkey) + Mega(flags, 1) + "0" + text;
}
// A solid bar over the whole screen, 0, 0 to 639, 349: HR is 17 * 36 + 27 and 9P is 9 * 36 + 25.
// Rows that look for black pixels of a button start with it, since on the black screen such a
// pixel would pass without being drawn.
const std::string kGreenScreen = "|S0102|B0000HR9P";
// Its cell is filled to the edges, so one pixel inside and one just outside fix where a label
// begins and ends.
const std::string kBlock = "\xDB";  // the 8x8 font's solid square

// A stroke font for the labels, saved as the two the screens placed
// differently: every glyph 20 units wide, "H" a stroke from the baseline
// to the capitals' 21, "g" one from 14 down to the descender's -7.
std::string LabelFont() {
  namespace font = stroke_font_bytes;
  // 58 glyphs run from 'A' to 'z'. Those not replaced below draw nothing but still advance 20
  // units, so a label's width is 20 times its length at the size the rows use.
  std::vector<font::GlyphSpec> glyphs(58, font::GlyphSpec{20, {font::End()}});
  // At size 4 a unit is a pixel: in a face 100 to 200 across, the stroke stands at (100 + 200 -
  // 20) / 2 = 140 and covers rows 119 to 140, 21 units from end to end.
  glyphs['H' - 'A'] = {20, {font::Move(0, 0), font::Draw(0, 21), font::End()}};
  // The only glyph with ink below the baseline. It lets a row tell centring by the ink of the
  // label from centring by the capitals alone.
  glyphs['g' - 'A'] = {20, {font::Move(0, 14), font::Draw(0, -7), font::End()}};
  return font::FontBytes(24, -7, 'A', glyphs);
}

// The resources every row is drawn with: the label font as TRIP.CHR
// (font 1) and TSCR.CHR (font 7), and a 2 x 1 icon of colours 9 and 6.
MemoryResources& Files() {
  // Built on the first call and kept for the run, so rows share one object; a resource added to it
  // later would be seen by the rows drawn after.
  static MemoryResources files = [] {
    MemoryResources f;
    f.Add(Resource::kFont, "TRIP.CHR", LabelFont());
    // The same bytes as TRIP.CHR, so a label that lands elsewhere in font 7 was moved by the
    // placing rule and not by its glyphs.
    f.Add(Resource::kFont, "TSCR.CHR", LabelFont());
    // The length is given because the data holds NUL bytes, at which a plain C string would end. A
    // button names this icon as "face", so the row that uses it also relies on the name being
    // matched without regard to case and without its extension.
    f.Add(Resource::kIcon, "FACE.ICN", std::string("\x01\x00\x00\x00\x80\x40\x40\x80", 8));
    return f;
  }();
  return files;
}

// One claim about drawing with the pixels that prove it, mostly pairs on both sides of an edge.
// The first two members serve only the failure message; the script is given without its leading
// "!" and its line end.
struct Row {
  const char* what;
  const char* screen;  // a screen that shows it; "" for a case no screen decides
  std::string script;
  std::vector<std::array<int, 3>> pixels;  // x, y, palette index
};

// The expectations do not stop at a mismatch, so one run reports the wrong pixels of every row.
void ExpectRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    // A row gets a drawing of its own, so a style, clipboard or fill set by one row cannot reach
    // the next.
    const DrawnScript d = DrawScript("!" + r.script + "\n", Files());
    // The index is turned into an int because an eight-bit value would be printed as a character
    // in a failure.
    for (const auto& [x, y, index] : r.pixels)
      EXPECT_EQ(int{d.at(x, y)}, index)
          << r.what << " (" << r.screen << "): pixel " << x << "," << y;
  }
}

// What the screens decided where the protocol is silent: the manual's
// READING says the same in words.
TEST(ButtonReadings, EachLeavesItsPixels) {
  // With a bevel of 3 round the face 10, 10 to 101, 29, the left side covers columns 7 to 9 and
  // the right side 101 to 103, as the face ends at column 100.
  const Style bevelled{kPlain | kBevel};
  // Expected indices follow from the style's colours. Inverting a selected button takes 15 minus
  // the index, so face 5 becomes 10, bright 15 becomes 0 and dark 8 becomes 7, while the green
  // outside stays 2. A stamped face at 10, 10 with a bevel of 3 is copied from 7, 7; shown at 100,
  // 100, its face therefore starts at 103, 103. A label to the right of a face ending at 150, with
  // bevel 4 and two recess rings, starts at 150 + 4 + 2 + 7 = 163.
  ExpectRows({
      {"a face is the half-open rectangle x0 to x1 - 1, y0 to y1 - 1",
       "test/BUTTONS",
       Style{}.Command() + ButtonAt({10, 10, 101, 29}, "<><>"),
       {{10, 10, 5}, {100, 28, 5}, {101, 28, 0}, {100, 29, 0}, {9, 10, 0}}},
      {"a bevel lies outside the face, bright above and left, dark below and right, the "
       "corner colour on its corners' diagonals",
       "test/BUTTONS",
       bevelled.Command() + ButtonAt({10, 10, 101, 29}, "<><>"),
       {{7, 15, 15},  {9, 15, 15}, {6, 15, 0},  {50, 7, 15}, {101, 15, 8}, {103, 15, 8},
        {104, 15, 0}, {50, 29, 8}, {50, 31, 8}, {50, 32, 0}, {7, 7, 7},    {8, 8, 7},
        {9, 9, 7},    {8, 9, 15},  {9, 8, 15},  {103, 7, 7}, {101, 9, 7},  {102, 9, 8},
        {101, 8, 15}, {7, 31, 7},  {9, 29, 7},  {8, 29, 15}, {103, 31, 7}, {101, 29, 7}}},
      {"a bevel of 0 is drawn one pixel thick",
       "test/BUTTONS",
       Style{kPlain | kBevel, 0}.Command() + ButtonAt({118, 154, 209, 173}, "<><>"),
       {{117, 160, 15}, {116, 160, 0}, {117, 153, 7}, {209, 173, 7}, {209, 160, 8}}},
      {"a button neither plain, nor an icon, nor a clipboard one draws nothing",
       "test/BUTTONS",
       Style{kBevel | kShadow}.Command() + ButtonAt({10, 46, 101, 65}, "<>" + kBlock + "<>"),
       {{50, 50, 0}, {9, 50, 0}, {55, 52, 0}}},
      {"sunken: a frame one pixel inside the face, dark above and left, bright below and "
       "right, grey corners",
       "test/BUTTONS",
       Style{kPlain | kSunken}.Command() + ButtonAt({334, 118, 425, 137}, "<><>"),
       {{334, 125, 8},
        {350, 118, 8},
        {424, 125, 15},
        {350, 136, 15},
        {334, 118, 7},
        {424, 136, 7},
        {335, 119, 5}}},
      {"recessed: a black ring round the bevel, then one dark above and left, bright below "
       "and right",
       "set1/BILL",
       kGreenScreen + Style{kPlain | kBevel | kRecessed}.Command() +
           ButtonAt({428, 41, 628, 270}, "<><>"),
       {{424, 100, 0},
        {631, 100, 0},
        {500, 37, 0},
        {500, 273, 0},
        {423, 100, 8},
        {500, 36, 8},
        {632, 100, 15},
        {500, 274, 15},
        {423, 36, 7},
        {632, 274, 7},
        {422, 100, 2}}},
      {"recessed with no bevel: the rings at once round the face",
       "set1/DOORS",
       kGreenScreen + Style{kPlain | kRecessed}.Command() + ButtonAt({259, 39, 299, 119}, "<><>"),
       {{258, 60, 0}, {299, 60, 0}, {257, 60, 8}, {300, 60, 15}, {280, 37, 8}}},
      {"a chisel's groove is inset 3 across and 2 down on a face under 25 high",
       "test/BUTTONS",
       Style{kPlain | kChisel}.Command() + ButtonAt({10, 154, 101, 173}, "<><>"),
       {{13, 156, 8},
        {97, 156, 8},
        {13, 170, 8},
        {14, 157, 15},
        {97, 157, 15},
        {14, 170, 15},
        {97, 170, 15},
        {15, 169, 8},
        {96, 169, 8},
        {96, 158, 8},
        {12, 156, 5},
        {98, 156, 5},
        {15, 158, 5},
        {14, 169, 15}}},
      {"a chisel's groove is inset 4 and 3 on a face 25 to 39 high",
       "set1/FILE5",
       Style{kPlain | kChisel}.Command() + ButtonAt({10, 248, 200, 280}, "<><>"),
       {{14, 251, 8}, {13, 251, 5}, {14, 250, 5}, {15, 252, 15}}},
      {"a chisel's groove is inset 10 and 7 on a face 200 to 249 high",
       "set1/BILL",
       Style{kPlain | kChisel}.Command() + ButtonAt({428, 41, 628, 270}, "<><>"),
       {{438, 48, 8}, {437, 48, 5}, {438, 47, 5}, {617, 48, 8}, {616, 50, 8}}},
      {"a fixed size is the width and height from x0, y0; x1 and y1 are not used",
       "set1/CAVE2",
       Style{kPlain | kBevel, 3, 2, 0, 76, 24}.Command() + ButtonAt({545, 312, 0, 0}, "<><>"),
       {{545, 312, 5}, {620, 335, 5}, {621, 335, 8}, {620, 336, 8}, {544, 312, 15}}},
      {"a label in the 8x8 font is centred across by (x0 + x1 - width) / 2, and down by its "
       "capitals, 7 rows a size: (y1 - y0 - 7) / 2 below y0",
       "test/BUTTONS",
       bevelled.Command() + ButtonAt({10, 10, 101, 29}, "<>" + kBlock + "<>"),
       {{51, 16, 14}, {50, 16, 5}, {58, 16, 14}, {59, 16, 5}, {51, 15, 5}, {51, 23, 14}}},
      {"at size 2 the capitals are 14 rows",
       "set1/BULLETIN",
       "|Y00000200" + bevelled.Command() + ButtonAt({30, 64, 60, 80}, "<>" + kBlock + "<>"),
       {{37, 65, 14}, {37, 64, 5}, {52, 65, 14}, {53, 65, 5}}},
      {"adjusting the vertical centring counts the descenders below the capitals too",
       "test/BUTTONS",
       Style{kPlain | kBevel | kAdjust}.Command() +
           ButtonAt({226, 82, 317, 101}, "<>" + kBlock + "<>"),
       {{267, 87, 14}, {267, 86, 5}, {267, 94, 14}, {267, 95, 5}}},
      {"a stroke label is centred by the capitals' 21 units in TRIP.CHR",
       "set1/HELLO2",
       "|Y01000400" + bevelled.Command() + ButtonAt({100, 100, 200, 160}, "<>H<>"),
       {{140, 119, 14}, {140, 118, 5}, {140, 140, 14}, {140, 141, 5}}},
      {"TSCR.CHR's labels stand one pixel lower, centred as by 24 units",
       "set1/SYSOP9",
       "|Y07000400" + bevelled.Command() + ButtonAt({100, 100, 200, 160}, "<>H<>"),
       {{140, 120, 14}, {140, 119, 5}, {140, 141, 14}, {140, 142, 5}}},
      {"adjusted, a stroke label's box reaches the font's descender",
       "set3/MAINMENU",
       "|Y01000400" + Style{kPlain | kBevel | kAdjust}.Command() +
           ButtonAt({100, 100, 200, 160}, "<>H<>"),
       {{140, 115, 14}, {140, 114, 5}, {140, 136, 14}, {140, 137, 5}}},
      {"the label's drop shadow is the label in dback one pixel right and below, under it",
       "test/BUTTONS",
       Style{kPlain | kShadow}.Command() + ButtonAt({0, 0, 40, 21}, "<>" + kBlock + "<>"),
       {{16, 7, 14},
        {23, 14, 14},
        {24, 8, 0},
        {24, 7, 5},
        {17, 15, 0},
        {24, 15, 0},
        {16, 15, 5},
        {25, 15, 5}}},
      {"the hot key is underlined three rows below the baseline, a pixel short of its glyph",
       "test/BUTTONS",
       Style{kPlain | kUnderline | kShadow}.Command() + ButtonAt({0, 0, 40, 21}, "<>AB<>", 'A'),
       {{12, 16, 11},
        {18, 16, 11},
        {19, 16, 5},
        {11, 16, 5},
        {13, 17, 0},
        {19, 17, 0},
        {12, 15, 5}}},
      {"the highlighted hot key is its letter in the underline colour",
       "set1/MAIN5",
       Style{kPlain, 3, 2, 2}.Command() +
           ButtonAt({0, 0, 40, 21}, "<>" + kBlock + kBlock + "<>", 0xDB),
       {{12, 7, 11}, {19, 14, 11}, {20, 7, 14}, {27, 14, 14}}},
      {"left and right justified labels stand 7 pixels in from the face's sides",
       "test/BUTTONS",
       Style{kPlain, 3, 2, 8}.Command() + ButtonAt({0, 0, 40, 21}, "<>" + kBlock + "<>") +
           Style{kPlain, 3, 2, 16}.Command() + ButtonAt({0, 30, 40, 51}, "<>" + kBlock + "<>"),
       {{7, 7, 14}, {6, 7, 5}, {25, 37, 14}, {32, 37, 14}, {33, 37, 5}}},
      {"a label to the right stands 7 past the bevel and recess, one to the left 8 before",
       "set3/MAINMENU",
       "|Y01000400" + Style{kPlain | kBevel | kRecessed, 4, 3}.Command() +
           ButtonAt({100, 100, 150, 160}, "<>H<>") + Style{kPlain | kBevel, 3, 1}.Command() +
           ButtonAt({400, 100, 450, 160}, "<>H<>"),
       {{163, 125, 14}, {162, 125, 0}, {369, 125, 14}, {370, 125, 0}}},
      {"beside the face, the baseline is below its middle by half the label's ink, "
       "descenders and all",
       "set1/MAIN5",
       "|Y01000400" + Style{kPlain | kBevel, 3, 3}.Command() +
           ButtonAt({100, 100, 150, 160}, "<>H<>") + ButtonAt({300, 100, 350, 160}, "<>Hg<>"),
       {{160, 120, 14},
        {160, 119, 0},
        {160, 141, 14},
        {160, 142, 0},
        {360, 123, 14},
        {360, 122, 0},
        {360, 144, 14},
        {380, 151, 14},
        {380, 152, 0}}},
      {"a label above has its baseline 7 above the frames; one below, its capitals' top one "
       "below them",
       "test/BUTTONS",
       "|Y01000400" + Style{kPlain | kBevel, 3, 0}.Command() +
           ButtonAt({100, 100, 150, 160}, "<>H<>") + Style{kPlain | kBevel, 3, 4}.Command() +
           ButtonAt({300, 100, 350, 160}, "<>H<>"),
       {{115, 90, 14},
        {115, 91, 0},
        {115, 69, 14},
        {115, 68, 0},
        {315, 164, 14},
        {315, 163, 0},
        {315, 185, 14}}},
      {"a button drawn selected is inverted over its face and bevel",
       "test/BUTTONS",
       kGreenScreen + bevelled.Command() + ButtonAt({334, 82, 425, 101}, "<><>", 0, 1),
       {{350, 90, 10}, {332, 90, 0}, {426, 90, 7}, {331, 79, 8}, {330, 90, 2}}},
      {"the default button for Enter looks as any other",
       "set1/FS7_SHUT",
       bevelled.Command() + ButtonAt({10, 10, 101, 29}, "<><>", 0, 2),
       {{50, 20, 5}, {9, 20, 15}, {101, 20, 8}}},
      {"an icon button's face is the icon, its bevel round it",
       "test/BUTTONS",
       Style{kIcon | kBevel}.Command() + ButtonAt({50, 50, 0, 0}, "face<><>"),
       {{50, 50, 9},
        {51, 50, 6},
        {52, 50, 8},
        {49, 50, 15},
        {49, 49, 7},
        {47, 50, 15},
        {51, 49, 15}}},
      {"a stamped button is copied with its bevel to the clipboard before its label; a "
       "clipboard button shows that copy with its own bevel round it",
       "test/BUTTONS",
       Style{kPlain | kBevel | kStamp}.Command() +
           ButtonAt({10, 10, 20, 15}, "<>" + kBlock + "<>") + Style{kClipboard | kBevel}.Command() +
           ButtonAt({100, 100, 0, 0}, "<><>"),
       {{100, 100, 7},
        {103, 103, 5},
        {106, 103, 5},
        {99, 100, 15},
        {99, 104, 15},
        {116, 104, 8},
        {115, 110, 7}}},
      {"a button that meets the clipboard centres its label on a face taller by its bevel",
       "test/BUTTONS",
       Style{kPlain | kBevel | kStamp}.Command() +
           ButtonAt({10, 298, 101, 317}, "<>" + kBlock + "<>"),
       {{51, 305, 14}, {51, 304, 5}}},
      {"a button leaves the line style as it was",
       "set1/DOORS",
       "|=00000003|c04" + Style{}.Command() + ButtonAt({10, 10, 20, 20}, "<><>") + "|L" +
           Pairs({100, 100, 200, 100}),
       {{150, 99, 4}, {150, 101, 4}}},
      {"and the fill style",
       "set1/BILL",
       "|S0202" + Style{}.Command() + ButtonAt({10, 10, 20, 20}, "<><>") + "|B" +
           Pairs({100, 96, 110, 99}),
       {{100, 96, 2}, {100, 98, 0}}},
  });
}

// The cases no screen decides, drawn as the rest of the drawing is.
TEST(Buttons, CasesLeaveTheirPixels) {
  // Worked from the same rules. "AB" is 16 wide and starts at (0 + 40 - 16) / 2 = 12, so the B
  // that hot key 'b' finds begins at 20 and its underline covers 20 to 26. The 8x8 label to the
  // left of a face at 100 starts at 100 - 3 for the bevel, - 8 for the gap, - 8 for its width: 81.
  // Corners 20, 15 and 10, 10 give a face of columns 10 to 19 and rows 10 to 14.
  ExpectRows({
      {"the drawing colour stays",
       "",
       "|c04" + Style{kPlain | kShadow}.Command() + ButtonAt({0, 0, 40, 21}, "<>A<>") + "|X" +
           Pairs({100, 100}),
       {{100, 100, 4}}},
      {"a button's corners may come in either order",
       "",
       Style{}.Command() + ButtonAt({20, 15, 10, 10}, "<><>"),
       {{10, 10, 5}, {19, 14, 5}, {20, 14, 0}}},
      {"a button stands in the viewport and is clipped to it",
       "",
       "|v" + Pairs({100, 100, 120, 120}) + Style{kPlain | kBevel}.Command() +
           ButtonAt({5, 5, 60, 60}, "<><>"),
       {{105, 105, 5}, {120, 120, 5}, {121, 121, 0}, {103, 110, 15}, {99, 110, 0}}},
      {"a hot key matches its letter in either case",
       "",
       Style{kPlain | kUnderline}.Command() + ButtonAt({0, 0, 40, 21}, "<>AB<>", 'b'),
       {{20, 16, 11}, {19, 16, 5}, {26, 16, 11}}},
      {"a hot key the label lacks is neither underlined nor highlighted",
       "",
       Style{kPlain | kUnderline, 3, 2, 2}.Command() + ButtonAt({0, 0, 40, 21}, "<>AB<>", 'Q'),
       {{12, 16, 5}, {14, 7, 14}}},
      {"a text without <> is the icon's name alone: no label",
       "",
       Style{}.Command() + ButtonAt({0, 0, 40, 21}, kBlock),
       {{16, 7, 5}}},
      {"an orientation past 4 centres the label",
       "",
       Style{kPlain, 3, 9}.Command() + ButtonAt({0, 0, 40, 21}, "<>" + kBlock + "<>"),
       {{16, 7, 14}}},
      {"a clipboard button with an empty clipboard draws nothing",
       "",
       Style{kClipboard | kBevel}.Command() + ButtonAt({100, 100, 140, 120}, "<><>"),
       {{99, 100, 0}, {110, 110, 0}}},
      {"a label to the left in the 8x8 font",
       "",
       Style{kPlain | kBevel, 3, 1}.Command() +
           ButtonAt({100, 100, 140, 121}, "<>" + kBlock + "<>"),
       {{81, 108, 14}, {88, 115, 14}, {89, 108, 0}, {81, 107, 0}}},
  });
}

// The frame of (l, t)-(r, b) as LINE and PIXEL commands: the top and left
// in one colour, the bottom and right in another, the corners in a third.
std::string FrameOfLines(int l, int t, int r, int b, int top_left, int bottom_right, int corner) {
  // The lines stop one pixel short of the corners, which are then set as single pixels, so no
  // side's colour depends on which line came last. For 100, 50 to 159, 79 the top line runs from
  // 101 to 158. All four bounds are inside the frame, unlike a button's x1 and y1.
  return "|c" + Mega(top_left) + "|L" + Pairs({l + 1, t, r - 1, t}) + "|L" +
         Pairs({l, t + 1, l, b - 1}) + "|c" + Mega(bottom_right) + "|L" +
         Pairs({l + 1, b, r - 1, b}) + "|L" + Pairs({r, t + 1, r, b - 1}) + "|c" + Mega(corner) +
         "|X" + Pairs({l, t}) + "|X" + Pairs({r, t}) + "|X" + Pairs({l, b}) + "|X" + Pairs({r, b});
}

// A sunken, bevelled and recessed button is, pixel for pixel, its face as
// a bar and its frames as lines.
TEST(Buttons, AreTheirFacesAndFramesDrawnOfLinesAndBars) {
  // The bevel is 2 here, and the rings below are placed by that number; changing it means moving
  // them as well.
  const DrawnScript button =
      DrawScript("!" + kGreenScreen + Style{kPlain | kBevel | kSunken | kRecessed, 2}.Command() +
                 ButtonAt({100, 50, 160, 80}, "<><>") + "\n");
  // A bar includes its second corner and a face does not, so the face 100, 50 to 160, 80 is a bar
  // to 159, 79.
  std::string lines = kGreenScreen + "|S0105|B" + Pairs({100, 50, 159, 79});
  // The sunken frame lies on the outermost pixels of the face, so it has to be drawn after the
  // bar.
  lines += FrameOfLines(100, 50, 159, 79, 8, 15, 7);  // sunken
  // One frame for each pixel of the bevel, going outwards: 99, 49 to 160, 80 and then 98, 48 to
  // 161, 81. The light falls the other way round from the sunken frame.
  for (int d = 1; d <= 2; ++d) lines += FrameOfLines(100 - d, 50 - d, 159 + d, 79 + d, 15, 8, 7);
  // The black ring follows directly outside the bevel, three pixels out from the face: 100 - 3 =
  // 97 and 159 + 3 = 162.
  lines += FrameOfLines(97, 47, 162, 82, 0, 0, 0);
  // The outermost ring, four pixels out, is shaded like the sunken frame, dark above and left.
  lines += FrameOfLines(96, 46, 163, 83, 8, 15, 7);
  const DrawnScript expected = DrawScript("!" + lines + "\n");
  // Comparing whole pictures also catches stray pixels that a row's samples would miss; a failure
  // says that they differ but not where.
  EXPECT_TRUE(button.picture.pixels == expected.picture.pixels);
}

// The cases settle what happens when a separator is absent: without any <> the whole text is the
// icon's name, and with only one the label runs to the end of the text.
TEST(Buttons, TextSplitsIntoIconLabelAndHostCommand) {
  struct Split {
    // There is no member for the host command; the cases show only that it stays out of the icon
    // and the label.
    std::string_view text, icon, label;
  };
  for (const Split& s : std::vector<Split>{{"<>Go<>GO^M", "", "Go"},
                                           {"CHESS.ICN<><>chess", "CHESS.ICN", ""},
                                           {"ERALL<>Main Menu<>M", "ERALL", "Main Menu"},
                                           {"Answers", "Answers", ""},
                                           {"<>Only a label", "", "Only a label"},
                                           {"", "", ""}}) {
    // The name comes back as it was written: "ERALL" is given no extension at this stage.
    const ButtonText t = SplitButtonText(s.text);
    EXPECT_EQ(t.icon, s.icon) << s.text;
    EXPECT_EQ(t.label, s.label) << s.text;
  }
}

TEST(Buttons, ChiselInsetsGrowWithTheFacesHeight) {
  // A height, then the inset across and down. Heights 11 and 12, 24 and 25, 39 and 40 stand on
  // both sides of a step, so a bound that is off by one fails. 229 is the height of the face from
  // 41 to 270 in the rows above, whose groove starts 10 across and 7 down.
  const std::vector<std::array<int, 3>> steps = {
      {0, 1, 1},  {11, 1, 1}, {12, 3, 2},  {24, 3, 2},   {25, 4, 3},   {39, 4, 3},
      {40, 6, 5}, {75, 7, 5}, {150, 8, 6}, {229, 10, 7}, {250, 11, 8}, {349, 13, 9}};
  for (const auto& [height, x, y] : steps) {
    const ChiselInset in = ChiselInsetFor(height);
    // Both insets are compared as one value, so a failure prints the pair with its height.
    EXPECT_EQ((std::array<int, 2>{in.x, in.y}), (std::array<int, 2>{x, y})) << height;
  }
}

// The largest bevel and size, every flag, a label thousands of bytes long
// with its hot key last, in every orientation and font, and icons that
// cannot be had: drawn whole, on the screen and in the palette, each
// missing icon named once.
TEST(Buttons, HostileButtonsAreBounded) {
  // A set of its own, without the label fonts, so the stroke fonts chosen below are not to be had
  // from it.
  MemoryResources icons;
  // Five bytes, counted explicitly because of the NULs among them, which are too few for the
  // picture they announce.
  icons.Add(Resource::kIcon, "SHORT.ICN", std::string("\x07\x00\x07\x00\x80", 5));
  // The hot key's letter stands after 3000 others, so finding it means going through the whole
  // label, far past the right edge of the screen.
  const std::string label = "<>" + std::string(3000, 'w') + "K<>";
  // The two bits taken out would have the face come from an icon or the clipboard; without them
  // the button paints a face of the size given.
  const int every_flag = 0xFFFF & ~(kIcon | kClipboard);  // a face of its own
  std::string script;
  // The fonts are 0 and 1 at size 10, and 10 at size 1 with its direction set to 1.
  for (const char* font : {"|Y00000A00", "|Y01000A00", "|Y0A010100"}) {
    // 5 is one past the last placement that has a meaning of its own.
    for (int orient = 0; orient <= 5; ++orient) {
      script += '!';
      script += font;
      // 1295 is 36 * 36 - 1, the largest number two digits can carry; here it is bevel, width and
      // height at once.
      script += Style{every_flag, 1295, orient, 0xFF, 1295, 1295}.Command();
      // The last argument draws it selected, so the inversion too has to cope with a face larger
      // than the screen.
      script += ButtonAt({0, 0, 1295, 1295}, label, 'K', 1);
      // No fixed size this time: the face comes from corners given in reverse order, the first of
      // them off the screen, and the hot key is both underlined and coloured.
      script += Style{kPlain | kBevel | kUnderline | kShadow, 1295, orient, 2}.Command();
      script += ButtonAt({1295, 1295, 10, 10}, label, 'K') + "\n";
    }
  }
  script += '!';
  // Two spellings of one missing icon, then the short icon twice, so that a note made per button
  // instead of per icon would show as a duplicate.
  script += Style{kIcon | kBevel}.Command() + ButtonAt({10, 10, 0, 0}, "NOPE<>Label<>") +
            ButtonAt({10, 10, 0, 0}, "nope.icn<><>") + ButtonAt({10, 10, 0, 0}, "SHORT<><>") +
            ButtonAt({10, 10, 0, 0}, "SHORT<><>") + "\n";
  // Everything runs as a single script, so what one button leaves behind, the clipboard included,
  // is there for the next.
  const DrawnScript d = DrawScript(script, icons);
  // An index has to stay within the 16 palette entries. ASSERT stops at the first bad pixel, where
  // EXPECT could report one for each of the picture's 224,000.
  for (const std::uint8_t v : d.picture.pixels) ASSERT_LT(v, 16);
  // Only notes about icons are kept, so a note about something else, such as a font, does not
  // upset the comparison.
  std::vector<Substitute> icon_notes;
  for (const Substitute& s : d.drawn.substitutes)
    if (s.what.starts_with("icon ")) icon_notes.push_back(s);
  // The order counts as well: the notes are expected in the order in which the script first names
  // the icons, under the full upper-case name however the button spelt it.
  EXPECT_EQ(icon_notes,
            (std::vector<Substitute>{{"icon NOPE.ICN", ""},
                                     {"icon SHORT.ICN", "shorter than the picture it holds"}}));
}

}  // namespace
}  // namespace ripdraw::testing
