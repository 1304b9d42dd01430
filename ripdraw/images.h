// Rectangles of pixels taken from the screen and put back, as BGI's
// getimage and putimage do: the clipboard, icons read from .ICN bytes,
// and the copy of a region to another row of the screen.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ripdraw/screen.h"

namespace ripdraw {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // row after row

  bool empty() const { return width == 0 || height == 0; }
};

// How an image's pixels meet the screen's: PUT_IMAGE's modes 0-4.
enum class PutMode : std::uint8_t { kCopy, kXor, kOr, kAnd, kNot };

// The rectangle with corners (x0, y0) and (x1, y1), in view coordinates,
// as it stands on the screen, cut to the screen.
Image GetImage(const Screen& screen, int x0, int y0, int x1, int y1);

// `image` with its upper-left corner at (x, y), in view coordinates,
// clipped to the screen but not to the viewport, as the terminal put
// images. A mode past NOT puts nothing.
void PutImage(Screen& screen, const Image& image, int x, int y, PutMode mode);

// The image an .ICN file holds: BGI's getimage buffer, width - 1 and
// height - 1 as 16-bit little-endian numbers, then each row as four bit
// planes, bit 3 of the colour first, the leftmost pixel in the high bit.
// False for bytes too short for what they say.
bool DecodeIcon(std::string_view bytes, Image& image);

// The rectangle (x0, y0)-(x1, y1), in screen coordinates, its sides
// widened to whole bytes of eight pixels, copied so that its top row lands
// on row `destination`.
void CopyRegion(Screen& screen, int x0, int y0, int x1, int y1, int destination);

}  // namespace ripdraw
