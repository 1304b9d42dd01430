// BEGIN_TEXT, REGION_TEXT and END_TEXT: lines of text set in a rectangle
// of the graphics, one under the other from its top, each at its left
// edge or, when asked, stretched to both edges by widening the spaces
// between its words. They are drawn in the font, size and colour of the
// graphics' text; a line that would reach below the rectangle is not.
#pragma once

#include <string_view>

#include "ripdraw/text.h"
#include "ripdraw/text_canvas.h"

namespace ripdraw {

class TextRegion {
 public:
  void Begin(int x0, int y0, int x1, int y1);
  // One line, as REGION_TEXT gives it: already cut to the width.
  void Line(TextCanvas& canvas, GraphicsText& text, bool justify, std::string_view line);
  void End() { open_ = false; }

 private:
  bool open_ = false;
  TextRect area_{};
  int y_ = 0;  // the next line's top
};

}  // namespace ripdraw
