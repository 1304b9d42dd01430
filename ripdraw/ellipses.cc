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
};

// The pixels of the quarter ellipse from (rx, 0) to (0, ry), in order.
std::vector<Offset> Quarter(int rx, int ry) {
  std::vector<Offset> points;
  if (rx == 0 || ry == 0) {
    // A flat ellipse is a line along its radius.
    if (rx == 0)
      for (int y = 0; y <= ry; ++y) points.push_back({0, y});
    else
      for (int x = rx; x >= 0; --x) points.push_back({x, 0});
    return points;
  }
  const std::int64_t a2 = std::int64_t{rx} * rx, b2 = std::int64_t{ry} * ry;
  // From (rx, 0) upwards while the slope is steep.
  std::int64_t x = rx, y = 0;
  std::int64_t err = 0;
  (void)err;
  std::vector<Offset> top;
  {
    // Region where |slope| < 1 in the top part, from (0, ry) rightwards.
    std::int64_t px = 0, py = ry;
    std::int64_t d = b2 - a2 * ry + a2 / 4;
    while (b2 * px < a2 * py) {
      top.push_back({static_cast<int>(px), static_cast<int>(py)});
      if (d < 0) {
        d += b2 * (2 * px + 3);
      } else {
        d += b2 * (2 * px + 3) + a2 * (-2 * py + 2);
        --py;
      }
      ++px;
    }
    // The rest, from where that ends down to y = 0.
    std::int64_t d2 = b2 * (2 * px + 1) * (2 * px + 1) / 4 + a2 * (py - 1) * (py - 1) - a2 * b2;
    while (py >= 0) {
      top.push_back({static_cast<int>(px), static_cast<int>(py)});
      if (d2 > 0) {
        d2 += a2 * (-2 * py + 3);
      } else {
        d2 += b2 * (2 * px + 2) + a2 * (-2 * py + 3);
        ++px;
      }
      --py;
    }
  }
  (void)x;
  (void)y;
  points.assign(top.rbegin(), top.rend());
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

void PlotArc(Screen& screen, int cx, int cy, int s, int e, int rx, int ry) {
  const std::vector<Offset> q = Quarter(rx, ry);
  for (const Offset& p : q) {
    const int xs[4] = {p.x, -p.x, -p.x, p.x};
    const int ys[4] = {-p.y, -p.y, p.y, p.y};
    for (int i = 0; i < 4; ++i) {
      if (i > 0 && ((i == 1 || i == 2) && p.x == 0)) continue;
      if (i > 1 && p.y == 0) continue;
      if (i == 3 && p.x == 0) continue;
      if (InRange(AngleOf(xs[i], ys[i], rx, ry), s, e))
        screen.Plot(cx + xs[i], cy + ys[i], screen.color, WriteMode::kCopy);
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
  if (screen.line.thickness == 3) {
    PlotArc(screen, x, y, s, e, rx + 1, ry + 1);
    if (rx > 0 && ry > 0) PlotArc(screen, x, y, s, e, rx - 1, ry - 1);
  }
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
