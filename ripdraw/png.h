// A PNG writer for pictures of up to 16 colours, knowing nothing of what
// they show: a grid of palette indices and the palette's colours in, the
// bytes of the file out. Colour-mapped at 4 bits a pixel, each row
// unfiltered, compressed with zlib; no chunk that records a time, a name
// or the program, so that the same picture always gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace png {

struct Colour {
  std::uint8_t r, g, b;
};

// `width` x `height` indices, row after row, each less than the palette's
// size (1 to 16 colours).
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> pixels;
  std::span<const Colour> palette;
};

inline constexpr int kMostSide = 1 << 14;

// The PNG of `image` drawn `out_width` x `out_height` pixels (each 1 to
// kMostSide), each pixel the image's pixel nearest the centre of where it
// falls. Throws std::bad_alloc when zlib cannot have its memory.
std::string Encode(const IndexedImage& image, int out_width, int out_height);

// The height of a picture `width` pixels wide with the 4:3 shape of a
// monitor, rounded to the nearest pixel (a half up).
constexpr int FourThreeHeight(int width) { return (3 * width + 2) / 4; }

}  // namespace png
