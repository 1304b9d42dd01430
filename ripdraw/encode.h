// A drawn picture as the PNG file that keeps it: its indices and the
// palette in force, each entry the EGA colour it names.
#pragma once

#include <string>

#include "ripdraw/picture.h"

namespace ripdraw {

// The picture's PNG: the screen pixel for pixel when `width` is 0, or
// else `width` pixels wide (1 to png::kMostSide) with the 4:3 shape of the
// monitors of the time, nearest neighbour.
std::string EncodePicture(const Picture& picture, int width);

}  // namespace ripdraw
