// A screen for the tests of text: 640 x 350 palette indices that the fonts
// and the text window draw on through the canvas, with lines drawn as the
// terminal's graphics library drew them (text_screens_test.cc shows it),
// and a record of each line and pixel asked for.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ripdraw/text_canvas.h"

namespace text_doubles {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;

class Screen : public ripdraw::TextCanvas {
 public:
  struct Segment {
    int x0, y0, x1, y1;
    bool operator==(const Segment&) const = default;
  };

  std::array<std::uint8_t, std::size_t{kWidth} * kHeight> pixels{};
  std::uint8_t color = 15;
  ripdraw::TextRect clip = {0, 0, kWidth - 1, kHeight - 1};
  std::vector<Segment> lines;  // as asked for, before clipping
  int pixels_asked = 0;

  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
  }
  // The pixels of `c` in rows y0-y1 as text, '#' for `c` and '.' for others.
  std::string Rows(int x0, int y0, int x1, int y1, std::uint8_t c) const {
    std::string out;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) out += at(x, y) == c ? '#' : '.';
      out += '\n';
    }
    return out;
  }
  int Count(std::uint8_t c) const {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), c));
  }

  // Bresenham's line from its upper end (the left one when level), the
  // minor step taken when the error is not below zero.
  void Line(int x0, int y0, int x1, int y1) override {
    lines.push_back({x0, y0, x1, y1});
    if (y0 > y1 || (y0 == y1 && x0 > x1)) std::swap(x0, x1), std::swap(y0, y1);
    const int dx = std::abs(x1 - x0), dy = y1 - y0, sx = x1 >= x0 ? 1 : -1;
    if (dx >= dy) {
      for (int i = 0, d = 2 * dy - dx, x = x0, y = y0; i <= dx; ++i, x += sx) {
        Plot(x, y, color);
        if (d >= 0) ++y, d -= 2 * dx;
        d += 2 * dy;
      }
    } else {
      for (int i = 0, d = 2 * dx - dy, x = x0, y = y0; i <= dy; ++i, ++y) {
        Plot(x, y, color);
        if (d >= 0) x += sx, d -= 2 * dy;
        d += 2 * dx;
      }
    }
  }
  void Pixel(int x, int y) override {
    ++pixels_asked;
    Plot(x, y, color);
  }
  ripdraw::TextRect Clip() const override { return clip; }
  void Fill(const ripdraw::TextRect& area, std::uint8_t c) override {
    for (int y = area.y0; y <= area.y1; ++y)
      for (int x = area.x0; x <= area.x1; ++x) Put(x, y, c);
  }
  void Put(int x, int y, std::uint8_t c) override {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
      pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = c;
  }
  void ScrollUp(const ripdraw::TextRect& area, int rows, std::uint8_t c) override {
    for (int y = area.y0; y + rows <= area.y1; ++y)
      for (int x = area.x0; x <= area.x1; ++x) Put(x, y, at(x, y + rows));
    Fill({area.x0, std::max(area.y0, area.y1 - rows + 1), area.x1, area.y1}, c);
  }

 private:
  void Plot(int x, int y, std::uint8_t c) {
    if (x >= clip.x0 && y >= clip.y0 && x <= clip.x1 && y <= clip.y1) Put(x, y, c);
  }
};

}  // namespace text_doubles
