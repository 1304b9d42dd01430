// Shapes made of straight lines, as BGI draws them: rectangles, bars,
// polylines, polygons outlined and filled, and Bézier curves drawn as
// chains of lines. Coordinates are view coordinates.
#pragma once

#include <span>

#include "reading/command.h"
#include "ripdraw/screen.h"

namespace ripdraw {

using reading::Point;

// A corner of a polygon, in view coordinates.
struct Vertex {
  int x, y;
};

// The outline of the rectangle with corners (x0, y0) and (x1, y1), in the
// line style.
void DrawRectangle(Screen& screen, int x0, int y0, int x1, int y1);

// The rectangle filled with the fill style, with no outline.
void DrawBar(Screen& screen, int x0, int y0, int x1, int y1);

// Lines from each point to the next, and from the last to the first when
// `closed`, in the line style.
void DrawPolyline(Screen& screen, std::span<const Point> points, bool closed);

// The polygon's inside filled with the fill style, then its outline drawn
// in the line style, unless the drawing colour is 0: the terminal leaves
// a polygon drawn in colour 0 without one.
void FillPolygon(Screen& screen, std::span<const Point> points);

// Rows that a fill may not pass: in the row dy from cy, from cx - half[dy]
// to cx + half[dy]; none where half[dy] is negative or missing.
struct RowBounds {
  int cx = 0, cy = 0;
  std::span<const int> half;
};

// The polygon's inside filled with the fill style, with no outline: each
// row from where its edges cross it, cut to `bounds` when given.
void FillInside(Screen& screen, std::span<const Vertex> polygon, const RowBounds* bounds = nullptr);

// The cubic Bézier curve from p1 to p4 pulled by p2 and p3, as `segments`
// lines.
void DrawBezier(Screen& screen, const Point (&p)[4], int segments);

}  // namespace ripdraw
