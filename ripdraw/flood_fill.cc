// The flood fill: runs of a row found between border pixels, and the rows
// above and below searched from each run, with a mark of the pixels done
// so that a pattern that paints the border colour or leaves a pixel as it
// was still ends.
#include "ripdraw/flood_fill.h"

#include <bitset>
#include <memory>
#include <vector>

namespace ripdraw {

void FloodFill(Screen& screen, int x, int y, std::uint8_t border) {
  x += screen.origin_x();
  y += screen.origin_y();
  const Rect clip = screen.clip();
  if (clip.empty() || !clip.Holds(x, y) || screen.At(x, y) == border) return;
  auto done = std::make_unique<std::bitset<std::size_t{kWidth} * kHeight>>();
  const auto at = [](int px, int py) {
    return static_cast<std::size_t>(py) * kWidth + static_cast<std::size_t>(px);
  };
  const auto open = [&](int px, int py) {
    return !done->test(at(px, py)) && screen.At(px, py) != border;
  };
  struct Seed {
    int x, y;
  };
  std::vector<Seed> seeds{{x, y}};
  while (!seeds.empty()) {
    const Seed s = seeds.back();
    seeds.pop_back();
    if (!open(s.x, s.y)) continue;
    int left = s.x, right = s.x;
    while (left > clip.left && open(left - 1, s.y)) --left;
    while (right < clip.right && open(right + 1, s.y)) ++right;
    for (int px = left; px <= right; ++px) done->set(at(px, s.y));
    screen.FillScreenSpan(left, right, s.y);
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < clip.top || ny > clip.bottom) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !in_run) seeds.push_back({px, ny});
        in_run = o;
      }
    }
  }
}

}  // namespace ripdraw
