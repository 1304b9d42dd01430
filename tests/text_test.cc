// The graphics' text: the 8 x 8 bitmap font where TEXT puts it, magnified
// and turned; FONT_STYLE's numbers; stroke fonts asked for by file through
// Resources, and the substitute drawn and named when one cannot be had.
#include "ripdraw/text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ripdraw/bitmap_font.h"
#include "stroke_font_bytes.h"
#include "text_doubles.h"

namespace ripdraw {
namespace {

using text_doubles::Screen;

// Fonts by name, and how often each was asked for.
class FakeFonts final : public Resources {
 public:
  std::map<std::string, std::string, std::less<>> files;
  std::map<std::string, int, std::less<>> asked;
  bool Load(Resource kind, std::string_view name, std::string& bytes) override {
    EXPECT_EQ(kind, Resource::kFont);
    ++asked[std::string(name)];
    const auto it = files.find(name);
    if (it == files.end()) return false;
    bytes = it->second;
    return true;
  }
};

// The pixels `glyph` lights in an 8 x 8 box at (x, y), each as a
// `size` x `size` block, as '#' rows.
std::string Expected(const Glyph8x8& glyph, int size) {
  std::string out;
  for (int r = 0; r < 8 * size; ++r) {
    for (int k = 0; k < 8 * size; ++k)
      out += ((glyph[static_cast<std::size_t>(r / size)] << (k / size)) & 0x80) != 0 ? '#' : '.';
    out += '\n';
  }
  return out;
}

// Text at [x,y] in the 8 x 8 font covers rows y to y+7, and a size n
// magnifies each pixel to an n x n block (test/Y_FONT, its white rows).
TEST(GraphicsText, TheBitmapFontCoversItsRowsAndMagnifiesByWholePixels) {
  for (const int size : {1, 2, 3, 10}) {
    NoResources none;
    std::vector<Substitute> substitutes;
    GraphicsText text(none, substitutes);
    text.set_style({0, false, size});
    Screen screen;
    text.Draw(screen, 40, 20, "A!");
    const int side = 8 * size;
    EXPECT_EQ(screen.Rows(40, 20, 40 + side - 1, 20 + side - 1, 15), Expected(kFont8x8['A'], size))
        << size;
    EXPECT_EQ(screen.Rows(40 + side, 20, 40 + 2 * side - 1, 20 + side - 1, 15),
              Expected(kFont8x8['!'], size))
        << size;
    int outside = 0;
    for (int y = 0; y < text_doubles::kHeight; ++y)
      for (int x = 0; x < text_doubles::kWidth; ++x)
        if (screen.at(x, y) == 15 && (y < 20 || y >= 20 + side || x < 40 || x >= 40 + 2 * side))
          ++outside;
    EXPECT_EQ(outside, 0) << size;
    EXPECT_EQ(text.Width("A!"), 2 * side);
    EXPECT_EQ(text.Height(), side);
    EXPECT_TRUE(substitutes.empty());
  }
}

// Vertical bitmap text reads upwards: its first glyph's bottom row at
// y + width - 1, the glyphs' tops at x - 8n, each glyph's rows running
// rightwards to x - 1 (test/Y_FONT, the three white vertical texts).
TEST(GraphicsText, VerticalBitmapTextLiesLeftOfItsPointReadingUp) {
  NoResources none;
  std::vector<Substitute> substitutes;
  GraphicsText text(none, substitutes);
  text.set_style({0, true, 2});
  Screen screen;
  text.Draw(screen, 100, 50, "AB");
  // Glyph pixel (row r, column c) of the k-th glyph at
  // (100 - 16 + 2r, 50 + 32 - 1 - 2(8k + c)).
  int wrong = 0, lit = 0;
  for (int k = 0; k < 2; ++k) {
    const Glyph8x8& glyph = kFont8x8[k == 0 ? 'A' : 'B'];
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) {
        const bool on = ((glyph[static_cast<std::size_t>(r / 2)] << (c / 2)) & 0x80) != 0;
        lit += on ? 1 : 0;
        if ((screen.at(84 + r, 81 - 16 * k - c) == 15) != on) ++wrong;
      }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(screen.Count(15), lit);
}

// The bitmap font's glyphs that the viewport would cut are left out
// whole, as the library did; a substitute's are cut pixel by pixel, as
// the stroke font's lines would be. (No screen shows either: no bitmap
// text of the corpus reaches past its viewport.)
TEST(GraphicsText, GlyphsAreClippedWholeOrPixelByPixel) {
  NoResources none;
  std::vector<Substitute> substitutes;
  GraphicsText text(none, substitutes);
  Screen screen;
  screen.clip = {0, 0, 51, 349};
  text.Draw(screen, 40, 20, std::string(2000, '\xdb'));  // full blocks, 8 x 8
  EXPECT_EQ(screen.Count(15), 8 * 8);
  EXPECT_LE(screen.pixels_asked, 64);  // the glyphs outside are not laid out
  screen.clip = {0, 0, 639, 24};
  text.Draw(screen, 100, 20, "\xdb");
  EXPECT_EQ(screen.Count(15), 8 * 8);

  text.set_style({1, false, 4});  // a substitute 19 x 31
  screen.pixels.fill(0);
  screen.clip = {0, 0, 51, 349};
  text.Draw(screen, 40, 20, std::string(2000, '\xdb'));
  EXPECT_EQ(screen.Count(15), 12 * 31);
}

TEST(GraphicsText, FontStyleNumbersAsTheTerminalKeptThem) {
  struct Case {
    int font, direction, size;
    FontStyle style;
  };
  const FontStyle before = {3, false, 2};
  const Case cases[] = {
      {0, 0, 1, {0, false, 1}},    {10, 1, 10, {10, true, 10}}, {11, 0, 4, {3, false, 2}},
      {1295, 1, 0, {3, false, 2}}, {4, 2, 0, {4, true, 0}},     {1, 0, 11, {1, false, 10}},
      {2, 5, 1295, {2, true, 10}},
  };
  for (const Case& c : cases) {
    const FontStyle s = FontStyleOf(before, c.font, c.direction, c.size);
    EXPECT_EQ(s.font, c.style.font) << c.font;
    EXPECT_EQ(s.vertical, c.style.vertical) << c.direction;
    EXPECT_EQ(s.size, c.style.size) << c.size;
  }
}

std::string Peak() {
  std::vector<stroke_font_bytes::GlyphSpec> glyphs(1);
  glyphs[0] = {10,
               {stroke_font_bytes::Move(0, 0), stroke_font_bytes::Draw(5, 10),
                stroke_font_bytes::Draw(10, 0), stroke_font_bytes::End()}};
  return stroke_font_bytes::FontBytes(10, -3, 'A', glyphs);
}

TEST(GraphicsText, AStrokeFontIsAskedForByItsFileOnce) {
  FakeFonts fonts;
  fonts.files["LITT.CHR"] = Peak();
  std::vector<Substitute> substitutes;
  GraphicsText text(fonts, substitutes);
  text.set_style({2, false, 4});
  Screen screen;
  text.Draw(screen, 10, 10, "AA");
  text.Draw(screen, 10, 40, "A");
  EXPECT_EQ(screen.lines.size(), 6U);
  EXPECT_EQ(text.Width("AA"), 20);
  EXPECT_EQ(text.Height(), 13);
  EXPECT_EQ(fonts.asked["LITT.CHR"], 1);
  EXPECT_TRUE(substitutes.empty());
}

// A missing font is drawn anyway, the 8 x 8 font stretched to its height
// at that size and to 5/8 of that in width, and named once; a font whose
// bytes do not read is named with the reason.
TEST(GraphicsText, AMissingOrBadStrokeFontIsSubstitutedAndNamedOnce) {
  FakeFonts fonts;
  fonts.files["SANS.CHR"] = Peak().substr(0, stroke_font_bytes::kHeader + 18);
  std::vector<Substitute> substitutes;
  GraphicsText text(fonts, substitutes);
  Screen screen;
  text.set_style({1, false, 4});                      // TRIP: 24 above the baseline, 7 below
  text.Draw(screen, 10, 10, std::string(1, '\xdb'));  // a full block: 19 x 31 from (10, 10)
  std::string block;
  for (int r = 0; r < 31; ++r) block += std::string(19, '#') + "\n";
  EXPECT_EQ(screen.Rows(10, 10, 28, 40, 15), block);
  EXPECT_EQ(screen.Count(15), 19 * 31);
  EXPECT_EQ(text.Height(), 31);
  EXPECT_EQ(text.Width("xyz"), 3 * 19);
  text.set_style({3, true, 1});  // SANS at 3/5: 32 * 3/5 = 19 high
  text.Draw(screen, 300, 10, "A");
  EXPECT_EQ(text.Height(), 19);
  text.set_style({1, false, 1});
  text.Draw(screen, 10, 200, "A");
  const std::vector<Substitute> named = {{"font TRIP.CHR", ""},
                                         {"font SANS.CHR", "the glyph tables are cut short"}};
  EXPECT_EQ(substitutes, named);
  EXPECT_EQ(fonts.asked["TRIP.CHR"], 1);
}

}  // namespace
}  // namespace ripdraw
