// The reference screens' pictures, read for comparing: colour-mapped PNGs
// of 8 bits a pixel, as palette indices, read with zlib.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace screen_png {

struct Indexed {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // row after row
  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The picture in the file at `path`, or nothing when it cannot be read or
// is not of that kind.
std::optional<Indexed> ReadIndexed(const std::string& path);

}  // namespace screen_png
