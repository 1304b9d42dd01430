// Straight lines as BGI draws them: Bresenham's pixels from the upper end
// down (from the first point when both are on one row), a half-way error
// stepping across, the line style's pattern laid along them from its
// least significant bit, and three parallel lines for the thick style,
// each cut to the viewport on its own.
//
// For the text: DrawSegment draws a solid one-pixel segment of the drawing
// colour in view coordinates, cut to the viewport as a thin line is and
// in the write mode, as a stroke font's strokes are drawn (a caller that
// wants them copied sets the screen's write mode for the while).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "ripdraw/screen.h"

namespace ripdraw {

// Calls plot(x, y) for every pixel of the line between (x0, y0) and
// (x1, y1), each once, in the order BGI draws them: from the upper end.
template <class Plot>
inline void ForEachLinePixel(int x0, int y0, int x1, int y1, Plot&& plot) {
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  if (dx >= dy) {
    int err = 2 * dy - dx;
    for (int i = 0;; ++i) {
      plot(x0, y0);
      if (i == dx) break;
      if (err >= 0) {
        y0 += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
      x0 += sx;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0;; ++i) {
      plot(x0, y0);
      if (i == dy) break;
      if (err >= 0) {
        x0 += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
      y0 += sy;
    }
  }
}

// The line between two points cut to the rectangle `r`: each end outside
// it moved onto the edge it lies beyond, reckoned from that end with the
// fraction dropped, as BGI clips. False when nothing of it is inside.
bool ClipLine(const Rect& r, int& x0, int& y0, int& x1, int& y1);

// A line in the line style, the drawing colour and the write mode, in
// view coordinates.
void DrawLine(Screen& screen, int x0, int y0, int x1, int y1);

// A solid line one pixel thick, of the drawing colour in the write mode,
// in view coordinates, cut to the viewport first.
void DrawSegment(Screen& screen, int x0, int y0, int x1, int y1);

}  // namespace ripdraw
