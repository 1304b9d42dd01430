// The flood fill as BGI's floodfill does it: from a seed, every pixel
// reached without crossing the border colour, within the viewport, is
// filled with the fill style (in colour 0, every pixel reached without
// turning back up or down).
#pragma once

#include <cstdint>

#include "ripdraw/screen.h"

namespace ripdraw {

// Fills from the seed (x, y), in view coordinates, up to pixels of the
// colour `border` (and, for a solid fill that starts off its own colour,
// up to pixels of that colour too). A seed outside the viewport, or on
// the border colour, fills nothing.
void FloodFill(Screen& screen, int x, int y, std::uint8_t border);

}  // namespace ripdraw
