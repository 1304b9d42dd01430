// PNG pictures for the tests and their tools: the colour-mapped pictures
// of the terminal's screens read back (8 bits a pixel, no interlace), and
// pictures of indices written for looking at. Test-side only: the program
// writes its pictures with a writer of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ripdraw::testing {

struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // row after row
  std::vector<Rgb8> palette;

  std::uint8_t at(int x, int y) const {
    return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

// The picture the PNG bytes hold; false, with `error` said, for any PNG
// that is not colour-mapped with 8 bits a pixel, or is damaged.
bool ReadPng(std::string_view bytes, IndexedPicture& picture, std::string& error);

// The picture in the PNG file at `path`, or nothing when it cannot be read
// or is not of that kind.
std::optional<IndexedPicture> ReadPngFile(const std::string& path);

// The PNG of a colour-mapped picture.
std::string WritePng(const IndexedPicture& picture);

}  // namespace ripdraw::testing
