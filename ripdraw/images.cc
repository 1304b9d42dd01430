// The clipboard's images, icons and region copies.
#include "ripdraw/images.h"

#include <algorithm>
#include <cstring>

namespace ripdraw {

// Moves rectangles of pixels, one byte each, between the screen, images and icon bytes. GetImage
// and DecodeIcon both fill an Image row after row without padding, the layout PutImage relies on
// when it finds a row by its width. These two screen calls add the viewport's origin to their
// coordinates, while CopyRegion works in screen coordinates and goes through a buffer of its own.
Image GetImage(const Screen& screen, int x0, int y0, int x1, int y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  Rect r = Screen::Clipped({x0 + screen.origin_x(), y0 + screen.origin_y(), x1 + screen.origin_x(),
                            y1 + screen.origin_y()},
                           kWholeScreen);
  Image image;
  if (r.empty()) return image;
  image.width = r.right - r.left + 1;
  image.height = r.bottom - r.top + 1;
  image.pixels.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height));
  std::size_t i = 0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) image.pixels[i++] = screen.At(x, y);
  return image;
}

void PutImage(Screen& screen, const Image& image, int x, int y, PutMode mode) {
  if (mode > PutMode::kNot) return;
  // Placed from the viewport's corner but cut to the screen alone: the
  // terminal's images run on past the viewport's edge.
  const Rect& clip = kWholeScreen;
  const int left = x + screen.origin_x(), top = y + screen.origin_y();
  for (int row = 0; row < image.height; ++row) {
    const int sy = top + row;
    if (sy < clip.top || sy > clip.bottom) continue;
    const std::uint8_t* src =
        &image.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width)];
    // The first and last image columns that land on the screen, both inclusive. With the screen's
    // left edge at 0, a 10-wide image placed at -3 gives columns 3 to 9.
    const int c0 = std::max(0, clip.left - left), c1 = std::min(image.width - 1, clip.right - left);
    if (c0 > c1) continue;
    if (mode == PutMode::kCopy) {
      std::memcpy(&screen.Pixel(left + c0, sy), src + c0, static_cast<std::size_t>(c1 - c0) + 1);
      continue;
    }
    for (int col = c0; col <= c1; ++col) {
      std::uint8_t& p = screen.Pixel(left + col, sy);
      const std::uint8_t s = src[col];
      switch (mode) {
        case PutMode::kCopy:
          p = s;
          break;
        case PutMode::kXor:
          p = static_cast<std::uint8_t>(p ^ s);
          break;
        case PutMode::kOr:
          p = static_cast<std::uint8_t>(p | s);
          break;
        case PutMode::kAnd:
          p = static_cast<std::uint8_t>(p & s);
          break;
        case PutMode::kNot:
          // The complement is taken as an int, so the mask brings it back to the four colour bits:
          // 5 becomes 10.
          p = static_cast<std::uint8_t>(~s & 15);
          break;
      }
    }
  }
}

bool DecodeIcon(std::string_view bytes, Image& image) {
  if (bytes.size() < 4) return false;
  const auto u16 = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                            (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  // Stored less one, so neither side can be 0 and each runs from 1 to 65536.
  const int width = u16(0) + 1, height = u16(2) + 1;
  const std::size_t stride = static_cast<std::size_t>((width + 7) / 8);
  // A width of 10 takes 2 bytes a plane and 8 a row, so 3 rows need 28 bytes with the header.
  // Bytes beyond that are ignored; with fewer, `image` is left untouched.
  const std::size_t need = 4 + stride * 4 * static_cast<std::size_t>(height);
  if (bytes.size() < need) return false;
  image.width = width;
  image.height = height;
  // Cleared because the planes are ORed in one at a time, and the caller's image may hold older
  // pixels.
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + 4;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<std::size_t>(y) * stride * 4;
    std::uint8_t* out =
        &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
    for (int plane = 0; plane < 4; ++plane) {
      const unsigned char* bits = row + static_cast<std::size_t>(plane) * stride;
      const int value = 8 >> plane;
      for (int x = 0; x < width; ++x) {
        // Pixel 10 is read from byte 1 with mask 0x20.
        if (bits[x >> 3] & (0x80 >> (x & 7))) out[x] = static_cast<std::uint8_t>(out[x] | value);
      }
    }
  }
  return true;
}

void CopyRegion(Screen& screen, int x0, int y0, int x1, int y1, int destination) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // Rounded outwards only after the corners are in order: 13 to 20 becomes 8 to 23, whereas
  // rounding swapped corners would shrink the span.
  x0 &= ~7;
  x1 |= 7;
  Rect from = Screen::Clipped({x0, y0, x1, y1}, kWholeScreen);
  if (from.empty()) return;
  const int height = from.bottom - from.top + 1;
  // Reckoned from the top asked for, not the clipped one, so the rows left keep their places: with
  // y0 = -5 and destination 10, row 0 lands on row 15.
  const int shift = destination - y0;
  const std::size_t width = static_cast<std::size_t>(from.right - from.left) + 1;
  // All rows are saved before any is written, since source and destination may overlap; copying
  // straight down by one row would repeat the top row throughout.
  std::vector<std::uint8_t> rows(width * static_cast<std::size_t>(height));
  for (int y = from.top; y <= from.bottom; ++y)
    std::memcpy(&rows[static_cast<std::size_t>(y - from.top) * width], &screen.Pixel(from.left, y),
                width);
  for (int y = from.top; y <= from.bottom; ++y) {
    const int to = y + shift;
    if (to < 0 || to >= kHeight) continue;
    std::memcpy(&screen.Pixel(from.left, to), &rows[static_cast<std::size_t>(y - from.top) * width],
                width);
  }
}

}  // namespace ripdraw
