// The picture handed to the PNG writer, which knows nothing of it.
#include "ripdraw/encode.h"

#include <array>

#include "ripdraw/png.h"

namespace ripdraw {

std::string EncodePicture(const Picture& picture, int width) {
  std::array<png::Colour, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Rgb rgb = RgbOf(picture.palette[i]);
    palette[i] = {rgb.r, rgb.g, rgb.b};
  }
  const png::IndexedImage image{kWidth, kHeight, picture.pixels, palette};
  if (width == 0) return png::Encode(image, kWidth, kHeight);
  return png::Encode(image, width, png::FourThreeHeight(width));
}

}  // namespace ripdraw
