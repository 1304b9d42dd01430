// The flood fill: runs of a row found between border pixels, and the rows
// above and below searched from each run, with a mark of the pixels done
// so that a pattern that paints the border colour, or leaves a pixel as
// it was, still ends. Two habits of the terminal's fill are kept: the
// next rows are searched only off the viewport's first and last columns,
// and, unless the fill colour is 0, a pixel of the next rows that already
// shows what the fill paints there (the fill colour where the pattern has
// a bit, 0 where it has none) starts no run, though a run found beside it
// goes through it. A fill in colour 0 never turns back: each run it
// finds searches only the row beyond it, away from the row it was found
// from, so that a pocket reached only by turning round stays as it was.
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
  // Whether a pixel, inside the clip, is still to be filled.
  const auto open = [&](std::size_t i) { return mark[i] != done && pixels[i] != border; };
  const Pattern& pattern = screen.fill.pattern;
  const std::uint8_t color = screen.fill.color;
  using Seed = FloodMarks::Seed;
  std::vector<Seed>& seeds = marks.seeds();
  // The terminal's fills in colour 0, the background's colour, by which
  // it could not tell a pixel it filled from one it did not, do not look
  // back; the first run alone searches both ways.
  const bool turns_back = color != 0;
  seeds.assign(1, {x, y, 0});
  while (!seeds.empty()) {
    const Seed s = seeds.back();
    seeds.pop_back();
    const std::size_t row = at(0, s.y);
    if (!open(row + static_cast<std::size_t>(s.x))) continue;
    int left = s.x, right = s.x;
    while (left > clip.left && open(row + static_cast<std::size_t>(left - 1))) --left;
    while (right < clip.right && open(row + static_cast<std::size_t>(right + 1))) ++right;
    std::fill(mark + row + left, mark + row + right + 1, done);
    screen.FillScreenSpan(left, right, s.y);
    // A run of the next rows that lies in the viewport's first or last
    // column alone is not found.
    const int from = std::max(left, clip.left + 1), to = std::min(right, clip.right - 1);
    for (const int dy : {-1, 1}) {
      const int ny = s.y + dy;
      if (ny < clip.top || ny > clip.bottom || (!turns_back && dy == -s.dy)) continue;
      // A seed at the start of each run of pixels that may start one; the
      // pixels done already, most often the whole row the fill came from,
      // are passed over a block at a time.
      const std::size_t next = at(0, ny);
      std::uint8_t* const row_marks = mark + next;
      const std::uint8_t bits = pattern[static_cast<std::size_t>(ny & 7)];
      const auto starts = [&](int px) {
        const std::size_t i = next + static_cast<std::size_t>(px);
        if (!open(i)) return false;
        // A pixel that already shows what the fill paints there.
        return color == 0 || pixels[i] != (((bits << (px & 7)) & 0x80) != 0 ? color : kBackground);
      };
      int px = from;
      while (px <= to) {
        px = static_cast<int>(std::find_if(row_marks + px, row_marks + to + 1,
                                           [done](std::uint8_t m) { return m != done; }) -
                              row_marks);
        if (px > to) break;
        if (!starts(px)) {
          ++px;
          continue;
        }
        seeds.push_back({px, ny, dy});
        while (px <= to && starts(px)) ++px;
      }
    }
  }
}

}  // namespace ripdraw
