// The bitmap fonts' tables: what code page 437 says of a few glyphs, and,
// where the captured sheets are at hand, every glyph as the sheet shows
// it, so that the tables and the tool that writes them stay the sheets'.
#include "ripdraw/bitmap_font.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "ripdraw/window_font.h"
#include "tests/png_file.h"

namespace ripdraw {
namespace {

TEST(BitmapFonts, BlankAndFullGlyphsAreThoseOfCodePage437) {
  for (const unsigned code : {0x00U, 0x20U, 0xFFU}) {
    EXPECT_EQ(kFont8x8[code], Glyph8x8{}) << code;
    for (int size = 0; size < kWindowFonts; ++size)
      EXPECT_EQ(WindowGlyph(size, static_cast<unsigned char>(code)), CellGlyph{})
          << size << " " << code;
  }
  Glyph8x8 full;
  full.fill(0xFF);
  EXPECT_EQ(kFont8x8[0xDB], full);
  for (std::size_t r = 0; r < 14; ++r) EXPECT_EQ(kFont8x14[0xDB][r], 0xFF) << r;
  // Every printable code of ASCII has a glyph in each font.
  for (unsigned code = 0x21; code < 0x7F; ++code) {
    EXPECT_NE(kFont8x8[code], Glyph8x8{}) << code;
    for (int size = 0; size < kWindowFonts; ++size)
      EXPECT_NE(WindowGlyph(size, static_cast<unsigned char>(code)), CellGlyph{}) << code;
  }
}

std::optional<ripdraw::testing::IndexedPicture> Sheet(const char* name) {
  return ripdraw::testing::ReadPngFile(std::string(VSCR_FONTS_DIR) + "/" + name);
}

// Glyph `code`'s row `r` in a sheet of 16 x 16 cells of w x h, the top
// bit of `w` its leftmost pixel.
unsigned SheetRow(const ripdraw::testing::IndexedPicture& sheet, int w, int h, unsigned code,
                  int r) {
  unsigned bits = 0;
  for (int k = 0; k < w; ++k) {
    if (sheet.at(static_cast<int>(code % 16) * w + k, static_cast<int>(code / 16) * h + r) != 0)
      bits |= 1U << (w - 1 - k);
  }
  return bits;
}

TEST(BitmapFonts, TheTablesAreTheSheets) {
  const auto g8 = Sheet("8x8.png");
  if (!g8) GTEST_SKIP() << "no font sheets in " << VSCR_FONTS_DIR;
  const auto g14 = Sheet("8x14.png");
  ASSERT_TRUE(g14.has_value());
  int differ = 0;
  for (unsigned code = 0; code < 256; ++code) {
    for (int r = 0; r < 8; ++r)
      differ += SheetRow(*g8, 8, 8, code, r) != kFont8x8[code][static_cast<std::size_t>(r)];
    for (int r = 0; r < 14; ++r)
      differ += SheetRow(*g14, 8, 14, code, r) != kFont8x14[code][static_cast<std::size_t>(r)];
  }
  const char* const window_sheets[kWindowFonts] = {"w0-8x8.png", "w1-7x8.png", "w2-8x14.png",
                                                   "w3-7x14.png", "w4-16x14.png"};
  for (int size = 0; size < kWindowFonts; ++size) {
    const auto sheet = Sheet(window_sheets[size]);
    ASSERT_TRUE(sheet.has_value()) << window_sheets[size];
    const CellFont cell = kCellFonts[static_cast<std::size_t>(size)];
    for (unsigned code = kFirstCellCode; code < 0x7F; ++code) {
      const CellGlyph glyph = WindowGlyph(size, static_cast<unsigned char>(code));
      for (int r = 0; r < cell.height; ++r)
        differ += SheetRow(*sheet, cell.width, cell.height, code, r) !=
                  static_cast<unsigned>(glyph[static_cast<std::size_t>(r)] >> (16 - cell.width));
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace ripdraw
