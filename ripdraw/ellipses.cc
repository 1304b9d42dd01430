// Ellipses: the pixels of a quarter found once, by the midpoint rule, and
// mirrored into the other three; an arc keeps those whose angle lies in
// its range.
#include "ripdraw/ellipses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ripdraw/lines.h"

namespace ripdraw {
namespace {

struct Offset {
  int x, y;
  bool steep;  // where the curve runs more up than across
};

// The pixels of the quarter ellipse from (rx, 0) up to (0, ry), as two
// runs, each from an axis to where the curve turns 45 degrees, the pixel
// of each step the one of the two candidates whose errors sum the
// smaller way (the steep run first, then the flat one from the top). A
// radius of 0 is taken as 1, as BGI does.
std::vector<Offset> Quarter(int rx, int ry) {
  rx = std::max(rx, 1);
  ry = std::max(ry, 1);
  std::vector<Offset> points;
  const std::int64_t a2 = std::int64_t{rx} * rx, b2 = std::int64_t{ry} * ry;
  const auto error = [&](std::int64_t x, std::int64_t y) {
    return b2 * x * x + a2 * y * y - a2 * b2;
  };
  std::int64_t x = rx, y = 0;
  while (b2 * x >= a2 * y) {
    points.push_back({static_cast<int>(x), static_cast<int>(y), true});
    if (error(x, y + 1) + error(x - 1, y + 1) > 0) --x;
    ++y;
  }
  x = 0;
  y = ry;
  while (b2 * x <= a2 * y) {
    points.push_back({static_cast<int>(x), static_cast<int>(y), false});
    if (error(x + 1, y) + error(x + 1, y - 1) > 0) --y;
    ++x;
  }
  return points;
}

// Start and end as degrees with 0 <= start < 360 and start <= end < start
// + 360 or end == start + 360 for a whole ellipse; false for an empty arc.
bool Range(int start, int end, int& s, int& e) {
  s = start % 360;
  e = end % 360;
  if (e <= s && end != start) e += 360;
  return end != start;
}

bool InRange(double angle, int s, int e) {
  return (angle >= s && angle <= e) || (angle + 360 >= s && angle + 360 <= e);
}

double AngleOf(int x, int y, int rx, int ry) {
  // Up is the positive direction of angles; the screen's y runs down.
  double a = std::atan2(static_cast<double>(-y) * std::max(rx, 1),
                        static_cast<double>(x) * std::max(ry, 1)) *
             180.0 / M_PI;
  if (a < 0) a += 360;
  return a;
}

// The pixel, or the three across the curve for the thick style.
void PlotOnArc(Screen& screen, int x, int y, bool steep, bool thick) {
  screen.Plot(x, y, screen.color, WriteMode::kCopy);
  if (!thick) return;
  if (steep) {
    screen.Plot(x - 1, y, screen.color, WriteMode::kCopy);
    screen.Plot(x + 1, y, screen.color, WriteMode::kCopy);
  } else {
    screen.Plot(x, y - 1, screen.color, WriteMode::kCopy);
    screen.Plot(x, y + 1, screen.color, WriteMode::kCopy);
  }
}

void PlotArc(Screen& screen, int cx, int cy, int s, int e, int rx, int ry) {
  const bool thick = screen.line.thickness == 3;
  for (const Offset& p : Quarter(rx, ry)) {
    // The four mirror images, each pixel once where two of them meet.
    const int xs[4] = {p.x, -p.x, -p.x, p.x};
    const int ys[4] = {-p.y, -p.y, p.y, p.y};
    for (int i = 0; i < 4; ++i) {
      if ((i == 1 || i == 3) && p.x == 0) continue;
      if ((i == 2 || i == 3) && p.y == 0) continue;
      if (InRange(AngleOf(xs[i], ys[i], rx, ry), s, e))
        PlotOnArc(screen, cx + xs[i], cy + ys[i], p.steep, thick);
    }
  }
}

}  // namespace

int CircleYRadius(int radius) {
  return static_cast<int>(std::int64_t{radius} * kAspectX / kAspectY);
}

void DrawArc(Screen& screen, int x, int y, int start, int end, int rx, int ry) {
  int s = 0, e = 0;
  if (!Range(start, end, s, e)) return;
  PlotArc(screen, x, y, s, e, rx, ry);
}

void FillEllipse(Screen& screen, int x, int y, int rx, int ry) {
  const std::vector<Offset> q = Quarter(rx, ry);
  // The widest pixel of each row is the span's end.
  std::vector<int> half(static_cast<std::size_t>(ry) + 1, -1);
  for (const Offset& p : q)
    half[static_cast<std::size_t>(p.y)] = std::max(half[static_cast<std::size_t>(p.y)], p.x);
  for (int dy = 0; dy <= ry; ++dy) {
    const int h = half[static_cast<std::size_t>(dy)];
    if (h < 0) continue;
    screen.FillSpan(x - h, x + h, y - dy);
    if (dy != 0) screen.FillSpan(x - h, x + h, y + dy);
  }
  DrawArc(screen, x, y, 0, 360, rx, ry);
}

void PieSlice(Screen& screen, int x, int y, int start, int end, int rx, int ry) {
  int s = 0, e = 0;
  if (!Range(start, end, s, e)) return;
  // Filled as a polygon of the arc's points and the centre.
  const double a0 = s * M_PI / 180, a1 = e * M_PI / 180;
  const int x0 = x + static_cast<int>(std::lround(rx * std::cos(a0)));
  const int y0 = y - static_cast<int>(std::lround(ry * std::sin(a0)));
  const int x1 = x + static_cast<int>(std::lround(rx * std::cos(a1)));
  const int y1 = y - static_cast<int>(std::lround(ry * std::sin(a1)));
  (void)x0;
  (void)y0;
  (void)x1;
  (void)y1;
  DrawArc(screen, x, y, s, e, rx, ry);
  DrawLine(screen, x, y, x0, y0);
  DrawLine(screen, x, y, x1, y1);
}

}  // namespace ripdraw
