// The flood fill: runs of a row found between border pixels, and the rows
// above and below searched from each run, with a mark of the pixels done
// so that a pattern that paints the border colour, or leaves a pixel as
// it was, still ends. Three habits of the terminal's fill are kept: a
// solid fill begun off its own colour stops at that colour too, the next
// rows are searched only off the viewport's first and last columns, and
// the screen's last pixel is never painted.
#include "ripdraw/flood_fill.h"

#include <algorithm>
#include <vector>

namespace ripdraw {

void FloodFill(Screen& screen, int x, int y, std::uint8_t border) {
  x += screen.origin_x();
  y += screen.origin_y();
  const Rect clip = screen.clip();
  if (clip.empty() || !clip.Holds(x, y) || screen.At(x, y) == border) return;
  FloodMarks& marks = screen.flood_marks();
  const std::uint8_t done = marks.Next();
  std::uint8_t* const pixels = &screen.Pixel(0, 0);
  std::uint8_t* const mark = marks.data();
  const auto at = [](int px, int py) {
    return static_cast<std::size_t>(py) * kWidth + static_cast<std::size_t>(px);
  };
  // Whether a pixel, inside the clip, is still to be filled. A solid fill
  // that starts on a pixel not of its colour also stops at pixels of its
  // colour, as at the border's; one that starts on its own colour, or a
  // pattern, stops at the border's alone.
  const std::uint8_t colour = screen.fill.color;
  const bool stops_at_colour = screen.fill.pattern == kFillPatterns[1] && screen.At(x, y) != colour;
  const auto open = [&](std::size_t i) {
    return mark[i] != done && pixels[i] != border && !(stops_at_colour && pixels[i] == colour);
  };
  using Seed = FloodMarks::Seed;
  std::vector<Seed>& seeds = marks.seeds();
  seeds.assign(1, {x, y});
  while (!seeds.empty()) {
    const Seed s = seeds.back();
    seeds.pop_back();
    const std::size_t row = at(0, s.y);
    if (!open(row + static_cast<std::size_t>(s.x))) continue;
    int left = s.x, right = s.x;
    while (left > clip.left && open(row + static_cast<std::size_t>(left - 1))) --left;
    while (right < clip.right && open(row + static_cast<std::size_t>(right + 1))) ++right;
    std::fill(mark + row + left, mark + row + right + 1, done);
    if (s.y == kHeight - 1 && right == kWidth - 1) {
      if (left < right) screen.FillScreenSpan(left, right - 1, s.y);
    } else {
      screen.FillScreenSpan(left, right, s.y);
    }
    // A run of the next rows that lies in the viewport's first or last
    // column alone is not found.
    const int from = std::max(left, clip.left + 1), to = std::min(right, clip.right - 1);
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < clip.top || ny > clip.bottom) continue;
      // A seed at the start of each run of open pixels; the pixels done
      // already, most often the whole row the fill came from, are passed
      // over a block at a time.
      std::uint8_t* const row_marks = mark + at(0, ny);
      int px = from;
      while (px <= to) {
        px = static_cast<int>(std::find_if(row_marks + px, row_marks + to + 1,
                                           [done](std::uint8_t m) { return m != done; }) -
                              row_marks);
        if (px > to) break;
        if (!open(at(px, ny))) {
          ++px;
          continue;
        }
        seeds.push_back({px, ny});
        while (px <= to && open(at(px, ny))) ++px;
      }
    }
  }
}

}  // namespace ripdraw
