// What text is drawn through: the few primitives of the screen that the
// fonts and the text window need, so that text knows nothing of how the
// screen is kept, clipped or written. The drawing gives them.
#pragma once

#include <cstdint>

namespace ripdraw {

// A rectangle of pixels, both corners inside it.
struct TextRect {
  int x0, y0, x1, y1;

  bool Meets(const TextRect& other) const {
    return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1;
  }
  bool Holds(const TextRect& other) const {
    return x0 <= other.x0 && other.x1 <= x1 && y0 <= other.y0 && other.y1 <= y1;
  }
};

class TextCanvas {
 public:
  virtual ~TextCanvas() = default;

  // The graphics, for TEXT, TEXT_XY and REGION_TEXT: coordinates are the
  // scripts' own (those of the graphics viewport), drawn in the drawing
  // colour.
  //
  // A line of a stroke font, clipped to the viewport, in the write mode.
  virtual void Line(int x0, int y0, int x1, int y1) = 0;
  // A pixel of the bitmap font, clipped to the viewport.
  virtual void Pixel(int x, int y) = 0;
  // Where the graphics may draw, in the same coordinates: no glyph wholly
  // outside it need be laid out.
  virtual TextRect Clip() const = 0;

  // The text window, in the screen's own pixels, over the graphics and
  // never clipped by their viewport.
  //
  // A rectangle filled with a colour (0-15).
  virtual void Fill(const TextRect& area, std::uint8_t color) = 0;
  // A pixel of a colour.
  virtual void Put(int x, int y, std::uint8_t color) = 0;
  // The pixels of `area` moved up by `rows`, the rows left at its bottom
  // filled with `color`.
  virtual void ScrollUp(const TextRect& area, int rows, std::uint8_t color) = 0;
};

}  // namespace ripdraw
