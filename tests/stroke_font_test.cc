// Stroke fonts: reading a .CHR's bytes (a font made here, every fault and
// every truncation of it, and the terminal's ten fonts where they are at
// hand), and the layout of text in one: the size's fraction, the cut
// towards zero, the anchor and the turn of vertical text.
#include "ripdraw/stroke_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "stroke_font_bytes.h"
#include "text_doubles.h"

namespace ripdraw {
namespace {

using stroke_font_bytes::Draw;
using stroke_font_bytes::End;
using stroke_font_bytes::FontBytes;
using stroke_font_bytes::GlyphSpec;
using stroke_font_bytes::Move;
using Segment = text_doubles::Screen::Segment;

// Two glyphs: 'A' (10 wide) a peak, 'B' (7 wide) a stroke that dips below
// the baseline; a capital's top of 10 and a descender of -3.
std::string TwoGlyphs() {
  std::vector<GlyphSpec> glyphs(2);
  glyphs[0] = {10, {Move(0, 0), Draw(5, 10), Draw(10, 0), End()}};
  glyphs[1] = {7, {Move(1, -3), Draw(6, 3), End()}};
  return FontBytes(10, -3, 'A', glyphs);
}

// The terminal's own fonts, where they are at hand.
std::string FontFile(const std::string& name) {
  std::ifstream in(std::string(VSCR_FONTS_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

StrokeFont ReadOrFail(const std::string& bytes) {
  FontFault fault = FontFault::kNone;
  std::optional<StrokeFont> font = StrokeFont::Read(bytes, fault);
  EXPECT_TRUE(font.has_value()) << FaultText(fault);
  return font ? *font : StrokeFont();
}

TEST(StrokeFont, ReadsTheHeaderTheWidthsAndTheStrokes) {
  std::vector<GlyphSpec> glyphs(2);
  // A fill mark (0 1) between outlines draws nothing and is passed over.
  glyphs[0] = {12, {Move(-64, 63), Draw(63, -64), {0, 1, 0, 0}, Move(1, 2), End()}};
  glyphs[1] = {0, {End()}};
  const StrokeFont font = ReadOrFail(FontBytes(24, -7, ' ', glyphs));
  EXPECT_EQ(font.top(), 24);
  EXPECT_EQ(font.descender(), -7);
  const StrokeFont::Glyph space = font.glyph(' ');
  EXPECT_EQ(space.width, 12);
  ASSERT_EQ(space.strokes.size(), 3U);
  EXPECT_EQ(space.strokes[0].x, -64);
  EXPECT_EQ(space.strokes[0].y, 63);
  EXPECT_FALSE(space.strokes[0].draw);
  EXPECT_EQ(space.strokes[1].x, 63);
  EXPECT_EQ(space.strokes[1].y, -64);
  EXPECT_TRUE(space.strokes[1].draw);
  EXPECT_EQ(space.strokes[2].x, 1);
  EXPECT_FALSE(space.strokes[2].draw);
  EXPECT_TRUE(font.glyph('!').strokes.empty());
  // Codes the font lacks, before its first and past its last.
  EXPECT_EQ(font.glyph(0x1F).width, 0);
  EXPECT_EQ(font.glyph('"').width, 0);
  EXPECT_EQ(font.min_x(), -64);
  EXPECT_EQ(font.max_y(), 63);
}

// Hostile and damaged bytes: each a fault, never a font read from past the
// end.
TEST(StrokeFont, FaultyBytesGiveTheirFault) {
  const std::string good = TwoGlyphs();
  const auto with = [&good](std::size_t at, std::string_view bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  const std::size_t end = good.find('\x1a');
  const std::size_t plus = stroke_font_bytes::kHeader;
  struct Case {
    std::string bytes;
    FontFault fault;
  };
  const Case cases[] = {
      {"", FontFault::kNoHeader},
      {good.substr(0, end), FontFault::kNoHeader},
      {good.substr(0, end + 2), FontFault::kNoHeader},
      {with(end + 1, "\xff\x7f"), FontFault::kHeaderOutside},
      {good.substr(0, plus + 15), FontFault::kHeaderOutside},
      {with(plus, "*"), FontFault::kNoSignature},
      {with(plus + 1, std::string("\0\0", 2)), FontFault::kNoGlyphs},
      {with(plus + 4, "\xff"), FontFault::kCodesPast255},
      {with(plus + 1, std::string("\x96\0", 2)), FontFault::kTablesCut},
      {good.substr(0, plus + 16 + 5), FontFault::kTablesCut},
      {with(plus + 16, "\xff\xff"), FontFault::kStrokesOutside},
      {with(plus + 5, "\xff\xff"), FontFault::kStrokesOutside},
      {good.substr(0, good.size() - 2), FontFault::kStrokesUnended},
  };
  for (const Case& c : cases) {
    FontFault fault = FontFault::kNone;
    EXPECT_FALSE(StrokeFont::Read(c.bytes, fault).has_value()) << FaultText(c.fault);
    EXPECT_EQ(fault, c.fault) << FaultText(c.fault) << " / " << FaultText(fault);
  }
}

TEST(StrokeFont, EveryCutOfAFontIsAFault) {
  const std::string good = TwoGlyphs();
  for (std::size_t n = 0; n < good.size(); ++n) {
    FontFault fault = FontFault::kNone;
    EXPECT_FALSE(StrokeFont::Read(good.substr(0, n), fault).has_value()) << n;
    EXPECT_NE(fault, FontFault::kNone) << n;
  }
}

// Every byte of a font changed, one at a time, to values that bend its
// offsets and counts: each either a fault or a font that draws any text
// at any size without reading past what it holds (the sanitized build
// watches).
TEST(StrokeFont, ChangedBytesReadOrFaultAndDraw) {
  std::string all_codes;
  for (int c = 0; c < 256; ++c) all_codes += static_cast<char>(c);
  std::vector<std::string> fonts = {TwoGlyphs()};
  if (std::string trip = FontFile("TRIP.CHR"); !trip.empty()) fonts.push_back(std::move(trip));
  int read = 0, faults = 0;
  for (const std::string& good : fonts) {
    // Every byte of the header and the glyph tables, then a sample of the strokes.
    for (std::size_t at = 0; at < good.size(); at += at < 0x300 ? 1 : 29) {
      for (const char value : {'\x00', '\x01', '\x7f', '\x80', '\xff'}) {
        std::string bytes = good;
        bytes[at] = value;
        FontFault fault = FontFault::kNone;
        const std::optional<StrokeFont> font = StrokeFont::Read(bytes, fault);
        if (!font) {
          EXPECT_NE(fault, FontFault::kNone);
          ++faults;
          continue;
        }
        ++read;
        for (const int size : {0, 1, 10}) {
          text_doubles::Screen screen;
          DrawStrokeText(screen, *font, all_codes, StrokeScaleOf(size), size == 10, 0, 0);
          EXPECT_GE(StrokeTextWidth(*font, all_codes, StrokeScaleOf(size)), 0);
        }
      }
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(faults, 0);
}

TEST(StrokeFont, FaultsInWords) {
  EXPECT_EQ(FaultText(FontFault::kNoHeader), "not a stroke font: no header");
  EXPECT_EQ(FaultText(FontFault::kHeaderOutside), "the header lies past the end of the file");
  EXPECT_EQ(FaultText(FontFault::kNoSignature),
            "not a stroke font: no '+' where the header begins");
  EXPECT_EQ(FaultText(FontFault::kNoGlyphs), "a stroke font of no glyphs");
  EXPECT_EQ(FaultText(FontFault::kCodesPast255), "the glyphs' codes run past 255");
  EXPECT_EQ(FaultText(FontFault::kTablesCut), "the glyph tables are cut short");
  EXPECT_EQ(FaultText(FontFault::kStrokesOutside),
            "a glyph's strokes lie past the end of the file");
  EXPECT_EQ(FaultText(FontFault::kStrokesUnended), "a glyph's strokes run to the end of the file");
}

// The fractions of the sizes, as test/Y_FONT's screen shows them for sizes
// 1-6 and 10 (and set1/BILL, GFIELD2, HOLLY and set2/LB-MIST for 7); 8
// and 9 follow the library's table, which no screen here shows.
TEST(StrokeFont, SizesScaleByTheLibrarysFractions) {
  struct Case {
    int size, mult, div;
  };
  const Case cases[] = {{1, 3, 5}, {2, 2, 3},  {3, 3, 4}, {4, 1, 1}, {5, 4, 3},
                        {6, 5, 3}, {7, 2, 1},  {8, 5, 2}, {9, 3, 1}, {10, 4, 1},
                        {0, 1, 1}, {11, 4, 1}, {99, 4, 1}};
  for (const Case& c : cases) {
    const StrokeScale s = StrokeScaleOf(c.size);
    EXPECT_EQ(s.mult * c.div, c.mult * s.div) << "size " << c.size;
  }
  // Cut towards zero, below the baseline as above it.
  EXPECT_EQ(StrokeScaleOf(1)(-9), -5);
  EXPECT_EQ(StrokeScaleOf(1)(9), 5);
  EXPECT_EQ(StrokeScaleOf(2)(-1), 0);
}

// Each point at (x + pen + scale(gx), y + height - scale(gy)), the pen
// moving by each glyph's width scaled alone; the height that of the
// capital's top to the descender, scaled whole.
TEST(StrokeFont, HorizontalTextHangsFromItsTop) {
  const StrokeFont font = ReadOrFail(TwoGlyphs());
  struct Case {
    int size;
    std::vector<Segment> lines;
  };
  const Case cases[] = {
      // Height 13 * 3/5 = 7; 'B' at pen 6; -3 * 3/5 cut to -1.
      {1, {{100, 57, 103, 51}, {103, 51, 106, 57}, {106, 58, 109, 56}}},
      // Height 13; 'B' at pen 10.
      {4, {{100, 63, 105, 53}, {105, 53, 110, 63}, {111, 66, 116, 60}}},
      // Height 13 * 4/3 = 17; 'B' at 13; 10 * 4/3 cut to 13, 5 * 4/3 to 6.
      {5, {{100, 67, 106, 54}, {106, 54, 113, 67}, {114, 71, 121, 63}}},
  };
  for (const Case& c : cases) {
    text_doubles::Screen screen;
    DrawStrokeText(screen, font, "AB", StrokeScaleOf(c.size), false, 100, 50);
    EXPECT_EQ(screen.lines, c.lines) << "size " << c.size;
  }
  EXPECT_EQ(StrokeTextHeight(font, StrokeScaleOf(1)), 7);
  // The width of the whole, scaled once: 17 * 3/5 = 10, where the pen
  // ends at 6 + 4.
  EXPECT_EQ(StrokeTextWidth(font, "AB", StrokeScaleOf(1)), 10);
  EXPECT_EQ(StrokeTextWidth(font, "AB?", StrokeScaleOf(5)), 22);
}

// Turned counter-clockwise: reading upwards from y + width, the glyphs'
// tops to the left and their baseline at x + height.
TEST(StrokeFont, VerticalTextReadsUpwards) {
  const StrokeFont font = ReadOrFail(TwoGlyphs());
  text_doubles::Screen screen;
  DrawStrokeText(screen, font, "AB", StrokeScaleOf(1), true, 100, 50);
  const std::vector<Segment> lines = {{107, 60, 101, 57}, {101, 57, 107, 54}, {108, 54, 106, 51}};
  EXPECT_EQ(screen.lines, lines);
}

TEST(StrokeFont, GlyphsOutsideTheClipAreNotLaidOut) {
  const StrokeFont font = ReadOrFail(TwoGlyphs());
  text_doubles::Screen screen;
  screen.clip = {0, 0, 104, 349};
  DrawStrokeText(screen, font, "ABABAB", StrokeScaleOf(1), false, 100, 50);
  EXPECT_EQ(screen.lines.size(), 2U);  // the first 'A' only: 'B' starts at 106
  screen.lines.clear();
  DrawStrokeText(screen, font, std::string(4000, 'A'), StrokeScaleOf(10), false, -2000000, 50);
  EXPECT_TRUE(screen.lines.empty());
}

TEST(StrokeFont, TheTerminalsFontsRead) {
  struct Case {
    const char* file;
    int top, descender;
  };
  const Case cases[] = {{"TRIP.CHR", 24, -7}, {"LITT.CHR", 7, -2},   {"SANS.CHR", 25, -7},
                        {"GOTH.CHR", 25, -7}, {"SCRI.CHR", 25, -12}, {"SIMP.CHR", 28, -7},
                        {"TSCR.CHR", 24, -7}, {"LCOM.CHR", 28, -7},  {"EURO.CHR", 45, -10},
                        {"BOLD.CHR", 53, -7}};
  if (FontFile("TRIP.CHR").empty()) GTEST_SKIP() << "no stroke fonts in " << VSCR_FONTS_DIR;
  for (const Case& c : cases) {
    const StrokeFont font = ReadOrFail(FontFile(c.file));
    EXPECT_EQ(font.top(), c.top) << c.file;
    EXPECT_EQ(font.descender(), c.descender) << c.file;
    EXPECT_GT(font.glyph('A').strokes.size(), 2U) << c.file;
  }
  // "A" of TRIP: 19 wide, and starts move (9,21), draw (2,1), move (8,18),
  // draw (14,0).
  const StrokeFont trip = ReadOrFail(FontFile("TRIP.CHR"));
  const StrokeFont::Glyph a = trip.glyph('A');
  EXPECT_EQ(a.width, 19);
  ASSERT_GE(a.strokes.size(), 4U);
  const int expected[4][3] = {{9, 21, 0}, {2, 1, 1}, {8, 18, 0}, {14, 0, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a.strokes[i].x, expected[i][0]);
    EXPECT_EQ(a.strokes[i].y, expected[i][1]);
    EXPECT_EQ(a.strokes[i].draw, expected[i][2] == 1);
  }
}

}  // namespace
}  // namespace ripdraw
