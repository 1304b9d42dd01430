// The PNG writer: what it writes reads back, by a decoder of the tests'
// own, as the very indices and palette it was given, at the screen's size
// and as a thumbnail; the same picture gives the same bytes.
#include "ripdraw/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "ripdraw/encode.h"
#include "tests/png_decode.h"

namespace {

using png_testing::Crc32;
using png_testing::Decode;
using png_testing::Decoded;

struct Image {
  int width, height;
  std::vector<std::uint8_t> pixels;
  std::vector<png::Colour> palette;
  png::IndexedImage view() const { return {width, height, pixels, palette}; }
};

// A picture whose every pixel differs from its neighbours' in a way that a
// swapped nibble, a row or column off by one, or a lost palette entry shows.
Image Pattern(int width, int height, int colours) {
  Image image{width, height, {}, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) % colours));
  for (int i = 0; i < colours; ++i)
    image.palette.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i * 5 + 1)});
  return image;
}

std::vector<std::uint8_t> PaletteBytes(const std::vector<png::Colour>& palette) {
  std::vector<std::uint8_t> bytes;
  for (const png::Colour& c : palette) bytes.insert(bytes.end(), {c.r, c.g, c.b});
  return bytes;
}

TEST(Png, ReadsBackAsItWasGiven) {
  const struct {
    int width, height, colours;
  } sizes[] = {{640, 350, 16}, {1, 1, 1}, {2, 1, 2}, {3, 2, 16}, {5, 7, 3}, {17, 1, 16}};
  for (const auto& size : sizes) {
    const Image image = Pattern(size.width, size.height, size.colours);
    const Decoded d = Decode(png::Encode(image.view(), size.width, size.height));
    const std::string label = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_EQ(d.error, "") << label;
    EXPECT_EQ(d.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"})) << label;
    EXPECT_EQ(d.width, static_cast<std::uint32_t>(size.width)) << label;
    EXPECT_EQ(d.height, static_cast<std::uint32_t>(size.height)) << label;
    EXPECT_EQ(d.palette, PaletteBytes(image.palette)) << label;
    EXPECT_EQ(d.indices, image.pixels) << label;
  }
}

// The bytes of a one-row picture, put together here from the format's rules:
// a signature, then chunks of a length, a type, data and the CRC of type
// and data, the rows deflated by zlib at level 9 with its usual window.
TEST(Png, BytesOfATinyPictureFollowTheFormat) {
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(Crc32(type + data));
  };
  const std::string rows("\x00\x1f\x20", 3);  // indices 1, 15, 2
  std::string deflated(compressBound(static_cast<uLong>(rows.size())), '\0');
  uLongf size = static_cast<uLongf>(deflated.size());
  ASSERT_EQ(
      compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()), 9),
      Z_OK);
  deflated.resize(size);
  const std::string expected =
      std::string("\x89PNG\r\n\x1a\n", 8) +
      chunk("IHDR", be32(3) + be32(1) + std::string("\4\3\0\0\0", 5)) +
      chunk("PLTE", std::string("\0\0\0\1\2\3\4\5\6", 9) + std::string(36, '\0') + "\xff\xfe\xfd") +
      chunk("IDAT", deflated) + chunk("IEND", "");
  std::vector<png::Colour> palette(16, png::Colour{0, 0, 0});
  palette[1] = {1, 2, 3};
  palette[2] = {4, 5, 6};
  palette[15] = {0xff, 0xfe, 0xfd};
  const std::vector<std::uint8_t> pixels = {1, 15, 2};
  const std::string written = png::Encode({3, 1, pixels, palette}, 3, 1);
  EXPECT_EQ(written, expected);
  // And again: nothing in the file depends on the run.
  EXPECT_EQ(png::Encode({3, 1, pixels, palette}, 3, 1), written);
}

TEST(Png, FourThreeHeightIsRounded) {
  for (int width = 1; width <= 3000; ++width) {
    ASSERT_EQ(png::FourThreeHeight(width), std::lround(width * 0.75)) << width;
  }
}

// Each pixel of a thumbnail is the picture's pixel nearest the centre of
// its share, smaller or larger than the screen.
TEST(Png, ThumbnailsTakeTheNearestPixel) {
  const Image image = Pattern(640, 350, 16);
  for (const int width : {1, 2, 80, 320, 639, 640, 641, 1280, 2000}) {
    const int height = png::FourThreeHeight(width);
    const Decoded d = Decode(png::Encode(image.view(), width, height));
    ASSERT_EQ(d.error, "") << width;
    ASSERT_EQ(d.width, static_cast<std::uint32_t>(width));
    ASSERT_EQ(d.height, static_cast<std::uint32_t>(height));
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto sx = static_cast<int>(std::floor((x + 0.5) * 640 / width));
        const auto sy = static_cast<int>(std::floor((y + 0.5) * 350 / height));
        wrong += d.indices[static_cast<std::size_t>(y * width + x)] !=
                 image.pixels[static_cast<std::size_t>(sy * 640 + sx)];
      }
    }
    EXPECT_EQ(wrong, 0) << width;
  }
}

// A drawn picture's file: the screen, its palette the EGA colours that
// the entries name.
TEST(Png, PictureWithItsPalette) {
  ripdraw::Picture picture;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = static_cast<std::uint8_t>(i % 16);
  picture.palette[3] = 0;
  const Decoded d = Decode(ripdraw::EncodePicture(picture, 0));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, 640u);
  EXPECT_EQ(d.height, 350u);
  EXPECT_EQ(d.indices, std::vector<std::uint8_t>(picture.pixels.begin(), picture.pixels.end()));
  const struct {
    std::size_t entry;
    std::uint8_t r, g, b;
  } colours[] = {{0, 0, 0, 0},           {1, 0, 0, 0xAA},       {3, 0, 0, 0},
                 {6, 0xAA, 0x55, 0},     {7, 0xAA, 0xAA, 0xAA}, {8, 0x55, 0x55, 0x55},
                 {14, 0xFF, 0xFF, 0x55}, {15, 0xFF, 0xFF, 0xFF}};
  ASSERT_EQ(d.palette.size(), 48u);
  for (const auto& c : colours) {
    EXPECT_EQ(d.palette[3 * c.entry], c.r) << c.entry;
    EXPECT_EQ(d.palette[3 * c.entry + 1], c.g) << c.entry;
    EXPECT_EQ(d.palette[3 * c.entry + 2], c.b) << c.entry;
  }
  const Decoded thumbnail = Decode(ripdraw::EncodePicture(picture, 320));
  EXPECT_EQ(thumbnail.error, "");
  EXPECT_EQ(thumbnail.width, 320u);
  EXPECT_EQ(thumbnail.height, 240u);
}

}  // namespace
