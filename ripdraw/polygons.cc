// Rectangles, bars, polylines, filled polygons and Bézier curves.
#include "ripdraw/polygons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ripdraw/lines.h"

namespace ripdraw {

namespace {

// Calls `step` with the ends of each side of the closed outline through
// `points`, the last point joined to the first. An outline that comes back
// to its first point is closed there for the terminal: the step on to the
// next point is no side, though the last point is still joined to the first.
template <typename Corner, typename Step>
void ForEachStep(std::span<const Corner> points, Step step) {
  if (points.size() < 2) return;
  const Corner& first = points[0];
  bool away = false;  // whether the outline has left its first point yet
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Corner& a = points[i];
    const bool back = away && a.x == first.x && a.y == first.y;
    away = away || a.x != first.x || a.y != first.y;
    if (!back) step(a, points[(i + 1) % points.size()]);
  }
}

}  // namespace

void DrawRectangle(Screen& screen, int x0, int y0, int x1, int y1) {
  DrawLine(screen, x0, y0, x1, y0);
  DrawLine(screen, x1, y0, x1, y1);
  DrawLine(screen, x1, y1, x0, y1);
  DrawLine(screen, x0, y1, x0, y0);
}

void DrawBar(Screen& screen, int x0, int y0, int x1, int y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const Rect& clip = screen.clip();
  const int ox = screen.origin_x(), oy = screen.origin_y();
  const Rect r = Screen::Clipped({x0 + ox, y0 + oy, x1 + ox, y1 + oy}, clip);
  if (r.empty()) return;
  for (int y = r.top; y <= r.bottom; ++y) screen.FillScreenSpan(r.left, r.right, y);
}

void DrawPolyline(Screen& screen, std::span<const Point> points, bool closed) {
  if (points.empty()) return;
  for (std::size_t i = 1; i < points.size(); ++i)
    DrawLine(screen, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  if (closed && points.size() > 1)
    DrawLine(screen, points.back().x, points.back().y, points.front().x, points.front().y);
}

void FillInside(Screen& screen, std::span<const Vertex> polygon, const RowBounds* bounds) {
  if (polygon.size() < 2) return;
  // An edge holds its upper end's row and not its lower end's; where it
  // crosses a row is reckoned from its upper end, the fraction dropped.
  struct Edge {
    Vertex upper, lower;
  };
  std::vector<Edge> edges;
  edges.reserve(polygon.size());
  ForEachStep(polygon, [&edges](const Vertex& a, const Vertex& b) {
    if (a.y != b.y) edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
  });
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(),
            [](const Edge& a, const Edge& b) { return a.upper.y < b.upper.y; });
  int bottom = edges[0].lower.y;
  for (const Edge& e : edges) bottom = std::max(bottom, e.lower.y);
  const Rect& clip = screen.clip();
  const int top = std::max(edges[0].upper.y, clip.top - screen.origin_y());
  bottom = std::min(bottom, clip.bottom - screen.origin_y());
  // The edges that cross the row, taken in as the rows reach their upper
  // ends and dropped past their lower ones.
  std::vector<const Edge*> active;
  std::size_t next = 0;
  std::vector<int>& xs = screen.scratch();
  for (int y = top; y <= bottom; ++y) {
    while (next < edges.size() && edges[next].upper.y <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->lower.y <= y; });
    xs.clear();
    for (const Edge* e : active) {
      const Vertex& u = e->upper;
      const Vertex& l = e->lower;
      xs.push_back(u.x + (y - u.y) * (l.x - u.x) / (l.y - u.y));
    }
    std::sort(xs.begin(), xs.end());
    // Within the bounds, if any: a row they do not reach is left out.
    int from = 0, to = -1;
    if (bounds != nullptr) {
      const auto dy = static_cast<std::size_t>(std::abs(y - bounds->cy));
      if (dy >= bounds->half.size() || bounds->half[dy] < 0) continue;
      from = bounds->cx - bounds->half[dy];
      to = bounds->cx + bounds->half[dy];
    }
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      if (bounds == nullptr)
        screen.FillSpan(xs[i], xs[i + 1], y);
      else if (std::max(xs[i], from) <= std::min(xs[i + 1], to))
        screen.FillSpan(std::max(xs[i], from), std::min(xs[i + 1], to), y);
    }
  }
}

void FillPolygon(Screen& screen, std::span<const Point> points) {
  std::vector<Vertex> polygon(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) polygon[i] = {points[i].x, points[i].y};
  FillInside(screen, polygon);
  // The terminal outlines a filled polygon only in a colour other than 0.
  if (screen.color == 0) return;
  ForEachStep(points,
              [&screen](const Point& a, const Point& b) { DrawLine(screen, a.x, a.y, b.x, b.y); });
}

void DrawBezier(Screen& screen, const Point (&p)[4], int segments) {
  if (segments <= 0) return;
  // The curve's points from t = 0, each joined to the one before it, the
  // first to the start itself: a line of no length, which a thick style
  // draws as three pixels one above another. t grows by 1 / segments at
  // each step, the rounding of every addition kept, as the terminal's
  // loop added it; the last point is the end point itself.
  const double step = 1.0 / segments;
  double t = 0;
  int px = p[0].x, py = p[0].y;
  for (int i = 0; i <= segments; ++i, t += step) {
    int nx = p[3].x, ny = p[3].y;
    if (i < segments) {
      // The weights as the terminal built them, each product rounded in
      // turn: the squares first, the cubes from the squares, and each
      // coordinate's term summed from the first point's on.
      const double u = 1 - t;
      const double u2 = u * u, t2 = t * t;
      const double u3 = u2 * u, t3 = t2 * t;
      const auto along = [&](int a, int b, int c, int d) {
        return u3 * a + 3 * t * u2 * b + 3 * t2 * u * c + t3 * d;
      };
      // Each point's coordinates with their fractions dropped.
      nx = static_cast<int>(along(p[0].x, p[1].x, p[2].x, p[3].x));
      ny = static_cast<int>(along(p[0].y, p[1].y, p[2].y, p[3].y));
    }
    DrawLine(screen, px, py, nx, ny);
    px = nx;
    py = ny;
  }
}

}  // namespace ripdraw
