// Straight lines: a thin line cut to the viewport as BGI cuts it, the
// pattern laid along Bresenham's pixels, and the thick style as three
// such lines side by side across the line's main direction.
#include "ripdraw/lines.h"

namespace ripdraw {

bool ClipLine(const Rect& r, int& x0, int& y0, int& x1, int& y1) {
  const auto code = [&](int x, int y) {
    return (x < r.left ? 1 : 0) | (x > r.right ? 2 : 0) | (y < r.top ? 4 : 0) |
           (y > r.bottom ? 8 : 0);
  };
  int c0 = code(x0, y0), c1 = code(x1, y1);
  // Each pass moves an end onto an edge; eight are more than enough.
  for (int pass = 0; (c0 | c1) != 0; ++pass) {
    if ((c0 & c1) != 0 || pass == 8) return false;
    // The end outside moves to the edge it lies beyond, reckoned from
    // itself, the fraction dropped.
    const bool first = c0 != 0;
    int& px = first ? x0 : x1;
    int& py = first ? y0 : y1;
    const int qx = first ? x1 : x0, qy = first ? y1 : y0;
    const int c = first ? c0 : c1;
    const long long dx = qx - px, dy = qy - py;
    if (c & 8) {
      px += static_cast<int>(dx * (r.bottom - py) / dy);
      py = r.bottom;
    } else if (c & 4) {
      px += static_cast<int>(dx * (r.top - py) / dy);
      py = r.top;
    } else if (c & 2) {
      py += static_cast<int>(dy * (r.right - px) / dx);
      px = r.right;
    } else {
      py += static_cast<int>(dy * (r.left - px) / dx);
      px = r.left;
    }
    (first ? c0 : c1) = code(px, py);
  }
  return true;
}

namespace {

// One thin line in the line style, cut to the viewport first, so that its
// pixels are those of the line between its new ends.
void ThinLine(Screen& screen, int x0, int y0, int x1, int y1) {
  const Rect& clip = screen.clip();
  const Rect r{clip.left - screen.origin_x(), clip.top - screen.origin_y(),
               clip.right - screen.origin_x(), clip.bottom - screen.origin_y()};
  if (r.empty() || !ClipLine(r, x0, y0, x1, y1)) return;
  const std::uint16_t pattern = screen.line.pattern;
  int bit = 0;
  ForEachLinePixel(x0, y0, x1, y1, [&](int x, int y) {
    if ((pattern >> bit) & 1) screen.Plot(x, y);
    bit = (bit + 1) & 15;
  });
}

}  // namespace

void DrawLine(Screen& screen, int x0, int y0, int x1, int y1) {
  if (screen.line.thickness != 3) {
    ThinLine(screen, x0, y0, x1, y1);
    return;
  }
  // A thick line is three thin ones side by side across its main
  // direction, each cut to the viewport on its own.
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  for (const int d : {-1, 0, 1}) {
    if (steep)
      ThinLine(screen, x0 + d, y0, x1 + d, y1);
    else
      ThinLine(screen, x0, y0 + d, x1, y1 + d);
  }
}

void DrawSegment(Screen& screen, int x0, int y0, int x1, int y1) {
  const Rect& clip = screen.clip();
  const Rect r{clip.left - screen.origin_x(), clip.top - screen.origin_y(),
               clip.right - screen.origin_x(), clip.bottom - screen.origin_y()};
  if (r.empty() || !ClipLine(r, x0, y0, x1, y1)) return;
  ForEachLinePixel(x0, y0, x1, y1, [&](int x, int y) { screen.Plot(x, y); });
}

}  // namespace ripdraw
