// Straight lines: the pattern laid along Bresenham's pixels, and the thick
// style as three lines side by side across the line's main direction.
#include "ripdraw/lines.h"

namespace ripdraw {

void DrawLine(Screen& screen, int x0, int y0, int x1, int y1) {
  const std::uint16_t pattern = screen.line.pattern;
  const bool thick = screen.line.thickness == 3;
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  int bit = 0;
  ForEachLinePixel(x0, y0, x1, y1, [&](int x, int y) {
    if ((pattern >> bit) & 1) {
      if (!thick) {
        screen.Plot(x, y);
      } else if (steep) {
        screen.Plot(x - 1, y);
        screen.Plot(x, y);
        screen.Plot(x + 1, y);
      } else {
        screen.Plot(x, y - 1);
        screen.Plot(x, y);
        screen.Plot(x, y + 1);
      }
    }
    bit = (bit + 1) & 15;
  });
}

void DrawSegment(Screen& screen, int x0, int y0, int x1, int y1) {
  ForEachLinePixel(x0, y0, x1, y1, [&](int x, int y) { screen.Plot(x, y); });
}

}  // namespace ripdraw
