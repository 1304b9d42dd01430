// The terminal's 8 x 8 bitmap font: FONT_STYLE font 0, the font of TEXT
// and TEXT_XY until a script names another. Its table was made from a
// sheet captured from the terminal's screen (tools/font_tables.py).
#pragma once

#include <array>
#include <cstdint>

namespace ripdraw {

// A glyph's 8 rows from the top; bit 7 is the leftmost pixel.
using Glyph8x8 = std::array<std::uint8_t, 8>;

// Code page 437, by code.
extern const std::array<Glyph8x8, 256> kFont8x8;

}  // namespace ripdraw
