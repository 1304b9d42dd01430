// Ellipses: a thin curve's pixels found for a quarter and mirrored into
// the other three, an arc keeping those whose angle lies in its range; a
// thick curve drawn as thick lines between its points at whole degrees,
// found with BGI's sines of 32768ths.
#include "ripdraw/ellipses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ripdraw/angles.h"
#include "ripdraw/lines.h"
#include "ripdraw/polygons.h"

namespace ripdraw {
namespace {

struct Offset {
  int x, y;
  bool steep;         // where the curve runs more up than across
  bool turn = false;  // the flat run's last pixel, where the runs meet
};

// The pixels of the quarter ellipse from (0, ry) to (rx, 0), as two runs,
// the pixel of each step the one of the two candidates whose errors sum
// the smaller way (the error reckoned as below): the flat run from the
// top to the first pixel at or past the point where the curve turns 45
// degrees, then the steep run up from the side to the row below that. A
// radius of 0 is taken as 1, as BGI does.
std::vector<Offset> Quarter(int rx, int ry) {
  rx = std::max(rx, 1);
  ry = std::max(ry, 1);
  std::vector<Offset> points;
  // The curve as BGI reckons it: p x^2 + q y^2 = c, the coefficient of
  // the longer radius's axis 100 and the other's the ratio of the radii's
  // squares in hundredths, rounded down (c is 100 times the longer
  // radius's square); so the curve is not quite the ellipse of its radii.
  std::int64_t p = 100, q = 100, c = 0;
  if (rx >= ry) {
    q = 100 * std::int64_t{rx} * rx / (std::int64_t{ry} * ry);
    c = 100 * std::int64_t{rx} * rx;
  } else {
    p = 100 * std::int64_t{ry} * ry / (std::int64_t{rx} * rx);
    c = 100 * std::int64_t{ry} * ry;
  }
  const auto error = [&](std::int64_t x, std::int64_t y) { return p * x * x + q * y * y - c; };
  // The flat run from the top, to the first pixel at or past the turn.
  std::int64_t x = 0, y = ry;
  for (bool more = true; more;) {
    points.push_back({static_cast<int>(x), static_cast<int>(y), false});
    more = p * x < q * y;
    if (error(x + 1, y) + error(x + 1, y - 1) > 0) --y;
    ++x;
  }
  points.back().turn = true;
  // The steep run from the side, up to the row below the flat run's last.
  const std::int64_t flat_y = points.back().y;
  x = rx;
  y = 0;
  while (y < flat_y) {
    points.push_back({static_cast<int>(x), static_cast<int>(y), true});
    if (error(x, y + 1) + error(x - 1, y + 1) > 0) --x;
    ++y;
  }
  return points;
}

// How far the curve reaches across from the centre in each row, by the
// row's distance from the centre: the outermost of its pixels there.
void HalfWidths(int rx, int ry, std::vector<int>& half) {
  half.assign(static_cast<std::size_t>(std::max(ry, 1)) + 1, -1);
  for (const Offset& p : Quarter(rx, ry)) {
    int& h = half[static_cast<std::size_t>(p.y)];
    h = std::max(h, p.x);
  }
}

// Start and end as degrees with 0 <= start < 360 and start < end <= start
// + 360; false for an empty arc.
bool Range(int start, int end, int& s, int& e) {
  s = start % 360;
  e = end % 360;
  if (e <= s && end != start) e += 360;
  return end != start;
}

// The angle of a pixel of the ellipse, in degrees from 0 to 360: the angle
// whose point (rx cos, ry sin) it is.
double AngleOf(int x, int y, int rx, int ry) {
  // Up is the positive direction of angles; the screen's y runs down.
  double a = DegreesOf(static_cast<double>(-y) * std::max(rx, 1),
                       static_cast<double>(x) * std::max(ry, 1));
  if (a < 0) a += 360;
  return a;
}

// BGI keeps the sine of each whole degree as a whole number of 32768ths,
// the fraction dropped, so a little short of the true one, and finds a
// point of the curve as the radius times that, shifted down, so rounded
// down: a coordinate just past a whole number comes a pixel nearer the
// centre than the true point's rounded down (a thick curve's corners show
// it, where they lie far from the centre).
constexpr std::int64_t kSineUnit = 32768;
int TimesSine(int radius, double sine) {
  // The hair keeps sines that are whole numbers of units, as sin 30, whole.
  auto units = static_cast<std::int64_t>(std::fabs(sine) * kSineUnit + 1e-6);
  if (sine < 0) units = -units;
  const std::int64_t product = radius * units;
  const std::int64_t down = product / kSineUnit;
  return static_cast<int>(product % kSineUnit < 0 ? down - 1 : down);
}

// The point of the ellipse at a whole degree, up positive, as BGI finds
// the ends of an arc and the corners of a thick curve.
struct Corner {
  int x, y;
};
Corner PointAt(int degrees, int rx, int ry) {
  return {TimesSine(rx, CosOf(degrees)), TimesSine(ry, SinOf(degrees))};
}

// The thin curve: the ellipse's pixels from the angle of its start to
// that of its end, both ends found as points with their coordinates
// rounded down; `across`, with a pixel more on each side across the
// curve's direction.
void PlotThinArc(Screen& screen, int cx, int cy, int s, int e, int rx, int ry, bool across) {
  const bool whole = e - s >= 360;
  const auto limit = [&](int degrees) {
    const Corner end = PointAt(degrees, rx, ry);
    if (end.x == 0 && end.y == 0) return static_cast<double>(degrees % 360);
    return AngleOf(end.x, -end.y, rx, ry);
  };
  const double from = whole ? 0 : limit(s);
  double span = whole ? 360 : limit(e) - from;
  if (span < 0) span += 360;
  // Whether (x, y) lies between the angles of the arc's ends, or of the
  // arc's own angles.
  const auto between = [&](int x, int y, double start, double degrees) {
    double along = AngleOf(x, y, rx, ry) - start;
    if (along < 0) along += 360;
    return whole || along <= degrees + 1e-9;
  };
  for (const Offset& p : Quarter(rx, ry)) {
    // The four mirror images, each pixel once where two of them meet.
    const int xs[4] = {p.x, -p.x, -p.x, p.x};
    const int ys[4] = {-p.y, -p.y, p.y, p.y};
    for (int i = 0; i < 4; ++i) {
      if ((i == 1 || i == 3) && p.x == 0) continue;
      if ((i == 2 || i == 3) && p.y == 0) continue;
      if (!between(xs[i], ys[i], from, span)) continue;
      screen.Plot(cx + xs[i], cy + ys[i], screen.color, WriteMode::kCopy);
      if (!across) continue;
      const int dx = p.steep ? 1 : 0, dy = p.steep ? 0 : 1;
      screen.Plot(cx + xs[i] - dx, cy + ys[i] - dy, screen.color, WriteMode::kCopy);
      screen.Plot(cx + xs[i] + dx, cy + ys[i] + dy, screen.color, WriteMode::kCopy);
      // Where the runs meet, the pixel has one more each side along its
      // row too, as if the steep run had it as well; each only where its
      // own angle lies within the arc's angles (not its ends' points').
      if (!p.turn) continue;
      for (const int side : {-1, 1})
        if (between(xs[i] + side, ys[i], s, e - s))
          screen.Plot(cx + xs[i] + side, cy + ys[i], screen.color, WriteMode::kCopy);
    }
  }
}

// The thick curve, as BGI draws it: thick lines from the point of each
// whole degree of the arc to the next. Unlike the thin curve, which takes
// a radius of 0 as 1, it draws nothing where both radii are 0, though its
// lines from a point to itself would leave pixels.
void PlotThickArc(Screen& screen, int cx, int cy, int s, int e, int rx, int ry) {
  if (rx == 0 && ry == 0) return;
  const LineStyle line = screen.line;
  const WriteMode mode = screen.write_mode;
  screen.line.pattern = 0xFFFF;
  screen.write_mode = WriteMode::kCopy;
  Corner from = PointAt(s, rx, ry);
  for (int a = s + 1; a <= e; ++a) {
    const Corner to = PointAt(a, rx, ry);
    DrawLine(screen, cx + from.x, cy - from.y, cx + to.x, cy - to.y);
    from = to;
  }
  if (s == e) DrawLine(screen, cx + from.x, cy - from.y, cx + from.x, cy - from.y);
  screen.line = line;
  screen.write_mode = mode;
}

void PlotArc(Screen& screen, int cx, int cy, int s, int e, int rx, int ry) {
  if (screen.line.thickness == 3)
    PlotThickArc(screen, cx, cy, s, e, rx, ry);
  else
    PlotThinArc(screen, cx, cy, s, e, rx, ry, false);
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
  // The rows between the outline's pixels.
  std::vector<int>& half = screen.scratch();
  HalfWidths(rx, ry, half);
  const Rect& clip = screen.clip();
  for (int dy = 0; dy < static_cast<int>(half.size()); ++dy) {
    const int h = half[static_cast<std::size_t>(dy)];
    if (h < 0) continue;
    for (const int row : {y - dy, y + dy}) {
      if (row + screen.origin_y() >= clip.top && row + screen.origin_y() <= clip.bottom)
        screen.FillSpan(x - h, x + h, row);
      if (dy == 0) break;
    }
  }
  DrawArc(screen, x, y, 0, 360, rx, ry);
}

void PieSlice(Screen& screen, int x, int y, int start, int end, int rx, int ry) {
  // BGI draws a slice from the smaller angle to the larger.
  if (start > end) std::swap(start, end);
  int s = 0, e = 0;
  if (!Range(start, end, s, e)) {
    screen.Plot(x, y, screen.color, WriteMode::kCopy);
    return;
  }
  // Filled as the polygon of the centre and the curve's points at whole
  // degrees, rounded to the nearest pixel.
  std::vector<Vertex> polygon;
  polygon.push_back({x, y});
  for (int d = s; d <= e; ++d) {
    polygon.push_back({x + static_cast<int>(std::lround(rx * CosOf(d))),
                       y - static_cast<int>(std::lround(ry * SinOf(d)))});
  }
  // The points, rounded to the nearest pixel, may lie past the curve; the
  // fill does not pass it.
  std::vector<int> half;
  HalfWidths(rx, ry, half);
  const RowBounds bounds{x, y, half};
  FillInside(screen, polygon, &bounds);
  const Corner a = PointAt(s, rx, ry), b = PointAt(e, rx, ry);
  // A slice's thick curve is the thin one's pixels with one more on each
  // side across it, not the lines of the other thick curves.
  PlotThinArc(screen, x, y, s, e, rx, ry, screen.line.thickness == 3);
  // Its radii are solid and copied, whatever the line style and the
  // write mode, as its curve is.
  const LineStyle line = screen.line;
  const WriteMode mode = screen.write_mode;
  screen.line.pattern = 0xFFFF;
  screen.write_mode = WriteMode::kCopy;
  DrawLine(screen, x, y, x + a.x, y - a.y);
  DrawLine(screen, x, y, x + b.x, y - b.y);
  screen.line = line;
  screen.write_mode = mode;
}

}  // namespace ripdraw
