// Circles, ellipses and their parts as BGI draws them: arcs of the
// drawing colour, filled ellipses and pie slices. Angles are degrees
// counter-clockwise from 3 o'clock; coordinates are view coordinates.
#pragma once

#include "ripdraw/screen.h"

namespace ripdraw {

// The screen's aspect: a circle of radius r is an ellipse whose vertical
// radius is r * kAspectX / kAspectY, as BGI's getaspectratio gives it for
// the EGA's 640 x 350.
inline constexpr int kAspectX = 7750;
inline constexpr int kAspectY = 10000;
int CircleYRadius(int radius);

// The arc of the ellipse centred on (x, y) with radii rx and ry from the
// angle `start` to `end`, in the drawing colour and the line thickness.
void DrawArc(Screen& screen, int x, int y, int start, int end, int rx, int ry);

// The whole ellipse filled with the fill style and outlined in the drawing
// colour.
void FillEllipse(Screen& screen, int x, int y, int rx, int ry);

// The wedge of the ellipse from `start` to `end`, filled with the fill
// style and outlined (arc and both radii) in the drawing colour.
void PieSlice(Screen& screen, int x, int y, int start, int end, int rx, int ry);

}  // namespace ripdraw
