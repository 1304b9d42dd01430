// The palette: sixteen entries, each one of the EGA's 64 colours, the
// master palette; what a script starts with, and what each master colour
// shows.
#pragma once

#include <array>
#include <cstdint>

namespace rip {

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
// brings back: the master colour of each entry.
inline constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                 56, 57, 58, 59, 60, 61, 62, 63};
inline constexpr std::uint8_t kMostMaster = 63;

}  // namespace rip
