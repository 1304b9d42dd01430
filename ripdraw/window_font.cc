// The text window's glyphs: the sheets' own for the codes they hold, and
// for the others the bitmap font of the same height, cut to the cell's
// width (its rightmost column dropped) or doubled to it.
#include "ripdraw/window_font.h"

#include "ripdraw/bitmap_font.h"

namespace ripdraw {
namespace {

const std::array<const std::array<CellGlyph, kCellGlyphs>*, kWindowFonts> kTables = {
    &kWindowFont8x8, &kWindowFont7x8, &kWindowFont8x14, &kWindowFont7x14, &kWindowFont16x14};

}  // namespace

CellGlyph WindowGlyph(int size, unsigned char code) {
  const auto font = static_cast<std::size_t>(size);
  if (code >= kFirstCellCode && code - kFirstCellCode < kCellGlyphs)
    return (*kTables[font])[code - kFirstCellCode];
  const CellFont cell = kCellFonts[font];
  CellGlyph glyph{};
  for (std::size_t r = 0; r < static_cast<std::size_t>(cell.height); ++r) {
    const unsigned row = cell.height == 8 ? kFont8x8[code][r] : kFont8x14[code][r];
    unsigned bits = 0;
    if (cell.width == 16) {
      for (unsigned k = 0; k < 8; ++k) {
        if ((row >> k) & 1U) bits |= 3U << (2 * k);
      }
    } else {
      bits = (cell.width == 7 ? row & 0xFEU : row) << 8;
    }
    glyph[r] = static_cast<std::uint16_t>(bits);
  }
  return glyph;
}

}  // namespace ripdraw
