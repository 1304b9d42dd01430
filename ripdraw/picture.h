// What a drawing leaves: the terminal's screen of 640 x 350 pixels, each a
// palette index 0-15, and the palette in force, each entry one of the
// EGA's 64 colours. It knows nothing of how it is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ripdraw {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;

// An EGA colour, 0-63: its bits are rgbRGB, the low three a channel's
// two-thirds and the high three its third.
struct Rgb {
  std::uint8_t r, g, b;
};
constexpr Rgb RgbOf(std::uint8_t master) {
  const auto channel = [master](int high, int low) {
    return static_cast<std::uint8_t>(((master >> high) & 1) * 0xAA + ((master >> low) & 1) * 0x55);
  };
  return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

// The EGA's own palette, which a script starts with and RESET_WINDOWS
// brings back.
inline constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                 56, 57, 58, 59, 60, 61, 62, 63};

struct Picture {
  std::array<std::uint8_t, std::size_t{kWidth} * kHeight> pixels{};
  std::array<std::uint8_t, 16> palette = kDefaultPalette;

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
};

}  // namespace ripdraw
