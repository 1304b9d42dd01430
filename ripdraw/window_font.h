// The text window's five fonts (TEXT_WINDOW size 0-4), in cells of 8 x 8,
// 7 x 8, 8 x 14, 7 x 14 and 16 x 14 pixels. Their tables were made from
// sheets captured from the terminal's screen (tools/font_tables.py), which
// hold the codes 0x20-0x7E; the codes they lack are drawn with the bitmap
// fonts of the same height (kFont8x8, kFont8x14), narrowed or widened.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ripdraw {

// A glyph's rows from the top, as many as its font is high; bit 15 is the
// leftmost pixel.
using CellGlyph = std::array<std::uint16_t, 14>;

struct CellFont {
  int width;
  int height;
};

inline constexpr int kWindowFonts = 5;
inline constexpr std::array<CellFont, kWindowFonts> kCellFonts = {
    {{8, 8}, {7, 8}, {8, 14}, {7, 14}, {16, 14}}};

// The codes the sheets hold: 0x20-0x7E.
inline constexpr unsigned kFirstCellCode = 0x20;
inline constexpr std::size_t kCellGlyphs = 0x7F - kFirstCellCode;

extern const std::array<CellGlyph, kCellGlyphs> kWindowFont8x8;
extern const std::array<CellGlyph, kCellGlyphs> kWindowFont7x8;
extern const std::array<CellGlyph, kCellGlyphs> kWindowFont8x14;
extern const std::array<CellGlyph, kCellGlyphs> kWindowFont7x14;
extern const std::array<CellGlyph, kCellGlyphs> kWindowFont16x14;

// Code page 437 in 8 x 14 cells (bit 7 leftmost), for the codes the
// window's sheets lack.
extern const std::array<std::array<std::uint8_t, 14>, 256> kFont8x14;

// The glyph of `code` in window font `size` (0-4).
CellGlyph WindowGlyph(int size, unsigned char code);

}  // namespace ripdraw
