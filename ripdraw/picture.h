// What a drawing leaves: the terminal's screen of 640 x 350 pixels, each a
// palette index 0-15, and the palette in force, each entry one of the
// EGA's 64 colours. It knows nothing of how it is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "rip/palette.h"

namespace ripdraw {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;

// The EGA's colours and its own palette, as every program has them.
using rip::kDefaultPalette;
using rip::Rgb;
using rip::RgbOf;

struct Picture {
  std::array<std::uint8_t, std::size_t{kWidth} * kHeight> pixels{};
  std::array<std::uint8_t, 16> palette = kDefaultPalette;

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
};

}  // namespace ripdraw
