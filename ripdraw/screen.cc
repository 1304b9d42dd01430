// The screen's moves of whole rectangles.
#include "ripdraw/screen.h"

#include <cstring>

namespace ripdraw {

void Screen::ScrollScreenRect(Rect r, int rows, std::uint8_t c) {
  r = Clipped(r, kWholeScreen);
  if (r.empty()) return;
  const int height = r.bottom - r.top + 1;
  const std::size_t width = static_cast<std::size_t>(r.right - r.left) + 1;
  // No row would be left to move, and a larger count would take the fills below outside r.
  if (rows >= height || -rows >= height) {
    FillScreenRect(r, c);
    return;
  }
  if (rows > 0) {
    // From the top down, so that each row is read before it is overwritten.
    for (int y = r.top; y + rows <= r.bottom; ++y)
      std::memmove(pixels_ + Index(r.left, y), pixels_ + Index(r.left, y + rows), width);
    FillScreenRect({r.left, r.bottom - rows + 1, r.right, r.bottom}, c);
  } else if (rows < 0) {
    // From the bottom up, for the same reason: by -3 in rows 10 to 19, 19 takes 16 and 13 takes
    // 10, leaving 10 to 12 to fill.
    for (int y = r.bottom; y + rows >= r.top; --y)
      std::memmove(pixels_ + Index(r.left, y), pixels_ + Index(r.left, y + rows), width);
    FillScreenRect({r.left, r.top, r.right, r.top - rows - 1}, c);
  }
}

}  // namespace ripdraw
