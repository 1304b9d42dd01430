// The terminal's graphics screen and the state that every primitive draws
// with: the drawing colour, the write mode, the viewport with its clipping,
// the fill style and the line style. Every primitive of the drawing
// (lines.h, ellipses.h, polygons.h, flood_fill.h, images.h, and the text)
// reaches the pixels only through it.
//
// Coordinates. A script's coordinates are relative to the viewport's
// upper-left corner, as BGI's setviewport makes them, and whatever falls
// outside the viewport (or the screen) is clipped. The functions that take
// "view" coordinates add the corner and clip; those that take "screen"
// coordinates work on the whole 640 x 350 screen, ignoring the viewport.
//
// For the text (its seams):
//  - Plot(x, y): one pixel of the drawing colour in view coordinates,
//    clipped to the viewport, in the write mode (XOR or copy);
//    lines.h's DrawSegment draws a one-pixel segment the same way, as a
//    stroke font's strokes are drawn;
//  - PutScreen(x, y, c): one pixel of colour c in screen coordinates,
//    clipped to the screen only, copied, as the 8x8 font's glyphs and the
//    text window draw;
//  - FillScreenRect / ScrollScreenRect: clear or move a rectangle of the
//    screen in screen coordinates, for the text window's clearing and
//    scrolling.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ripdraw/picture.h"

namespace ripdraw {

enum class WriteMode : std::uint8_t { kCopy, kXor };

// A rectangle in screen coordinates, both corners inside it.
struct Rect {
  int left = 0, top = 0, right = kWidth - 1, bottom = kHeight - 1;

  bool empty() const { return left > right || top > bottom; }
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

constexpr Rect kWholeScreen{};

// An 8 x 8 pattern, top row first, bit 7 the leftmost pixel of a row.
using Pattern = std::array<std::uint8_t, 8>;

// BGI's twelve fill patterns, by number: empty, solid, lines, light
// slashes, slashes, back slashes, light back slashes, hatch, cross hatch,
// interleave, wide dots, close dots.
inline constexpr std::array<Pattern, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
}};

struct FillStyle {
  Pattern pattern = kFillPatterns[1];
  std::uint8_t color = 15;
};

// A line's 16-pixel pattern, the first pixel its least significant bit,
// and its thickness, 1 or 3 pixels.
struct LineStyle {
  std::uint16_t pattern = 0xFFFF;
  int thickness = 1;
};

// BGI's four line styles, by number: solid, dotted, centre, dashed.
inline constexpr std::array<std::uint16_t, 4> kLinePatterns = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// The colour that the screen is cleared to and that a pattern's clear bits
// are filled with.
inline constexpr std::uint8_t kBackground = 0;

// A mark for each pixel of the screen, for a fill to note where it has
// been: a pixel is marked by the fill whose stamp it holds, so that a new
// fill need not clear the marks of the one before.
class FloodMarks {
 public:
  // The stamp of a new fill.
  std::uint8_t Next() {
    if (marks_.empty()) marks_.assign(std::size_t{kWidth} * kHeight, 0);
    if (++stamp_ == 0) {
      std::fill(marks_.begin(), marks_.end(), 0);
      stamp_ = 1;
    }
    return stamp_;
  }
  std::uint8_t* data() { return marks_.data(); }
  // Room for a fill's pending seeds, kept between fills.
  // A pixel of a row to fill from, and the way the fill travelled to it:
  // -1 up, 1 down, 0 for the first.
  struct Seed {
    int x, y, dy;
  };
  std::vector<Seed>& seeds() { return seeds_; }

 private:
  std::vector<std::uint8_t> marks_;
  std::uint8_t stamp_ = 0;
  std::vector<Seed> seeds_;
};

class Screen {
 public:
  explicit Screen(Picture& picture) : pixels_(picture.pixels.data()), picture_(picture) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Picture& picture() { return picture_; }

  // The state primitives draw with.
  std::uint8_t color = 15;
  WriteMode write_mode = WriteMode::kCopy;
  FillStyle fill;
  LineStyle line;

  // The viewport: its corner is the origin of view coordinates, and
  // nothing is drawn outside it. An empty one draws nothing.
  const Rect& viewport() const { return view_; }
  void SetViewport(const Rect& view) {
    view_ = view;
    clip_ = {std::max(view.left, 0), std::max(view.top, 0), std::min(view.right, kWidth - 1),
             std::min(view.bottom, kHeight - 1)};
  }
  // The part of the screen that can be drawn on, in screen coordinates.
  const Rect& clip() const { return clip_; }
  int origin_x() const { return view_.left; }
  int origin_y() const { return view_.top; }

  // The pixel at a screen position; the background outside the screen.
  std::uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return kBackground;
    return pixels_[Index(x, y)];
  }
  std::uint8_t& Pixel(int x, int y) { return pixels_[Index(x, y)]; }

  // One pixel of `c` at a screen position, copied; off the screen, none.
  void PutScreen(int x, int y, std::uint8_t c) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) pixels_[Index(x, y)] = c;
  }

  // One pixel of `c` at a view position, in `mode`, clipped.
  void Plot(int x, int y, std::uint8_t c, WriteMode mode) {
    x += view_.left;
    y += view_.top;
    if (!clip_.Holds(x, y)) return;
    std::uint8_t& p = pixels_[Index(x, y)];
    p = mode == WriteMode::kXor ? static_cast<std::uint8_t>(p ^ c) : c;
  }
  // One pixel of the drawing colour at a view position, in the write mode.
  void Plot(int x, int y) { Plot(x, y, color, write_mode); }

  // The pixels from x0 to x1 of row y, in view coordinates, filled with
  // the fill style (its pattern aligned to the screen), clipped.
  void FillSpan(int x0, int x1, int y) {
    y += view_.top;
    if (y < clip_.top || y > clip_.bottom) return;
    x0 = std::max(x0 + view_.left, clip_.left);
    x1 = std::min(x1 + view_.left, clip_.right);
    if (x0 > x1) return;
    FillScreenSpan(x0, x1, y);
  }
  // The same in screen coordinates, already clipped.
  void FillScreenSpan(int x0, int x1, int y) {
    const std::uint8_t bits = fill.pattern[static_cast<std::size_t>(y & 7)];
    std::uint8_t* row = pixels_ + Index(0, y);
    if (bits == 0xFF || bits == 0) {
      std::fill(row + x0, row + x1 + 1, bits != 0 ? fill.color : kBackground);
      return;
    }
    // The row's eight pixels once, then copied along the span.
    std::uint8_t eight[8];
    for (int i = 0; i < 8; ++i) eight[i] = (bits << i) & 0x80 ? fill.color : kBackground;
    for (int x = x0; x <= x1; ++x) row[x] = eight[x & 7];
  }

  // A rectangle of the screen, clipped to it, filled with `c`; one that
  // lies off the screen fills nothing.
  void FillScreenRect(Rect r, std::uint8_t c) {
    r = Clipped(r, kWholeScreen);
    if (r.empty()) return;
    for (int y = r.top; y <= r.bottom; ++y)
      std::fill(pixels_ + Index(r.left, y), pixels_ + Index(r.right, y) + 1, c);
  }
  // Moves the contents of a rectangle of the screen up by `rows` (down
  // when negative), filling the rows left behind with `c`.
  void ScrollScreenRect(Rect r, int rows, std::uint8_t c);

  // Room that a primitive may use for its working, kept between calls.
  std::vector<int>& scratch() { return scratch_; }
  FloodMarks& flood_marks() { return flood_marks_; }

  static Rect Clipped(const Rect& r, const Rect& by) {
    return {std::max(r.left, by.left), std::max(r.top, by.top), std::min(r.right, by.right),
            std::min(r.bottom, by.bottom)};
  }

 private:
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
  }

  std::uint8_t* pixels_;
  Picture& picture_;
  Rect view_ = kWholeScreen;
  Rect clip_ = kWholeScreen;
  std::vector<int> scratch_;
  FloodMarks flood_marks_;
};

}  // namespace ripdraw
