// Reading a colour-mapped PNG: its chunks, zlib's inflation of the image
// data, and the five filters of its rows.
#include "screen_png.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace screen_png {
namespace {

// Walks the chunks of a PNG, joins its IDAT data into one zlib stream, inflates that in a single
// call and rebuilds the rows from top to bottom. Big32 reads the big-endian sizes, and Paeth
// serves the filter that weighs three neighbours. The palette is not kept, so callers get bare
// indices. Whatever fails a check ends in nullopt, never in a partial picture.
std::uint32_t Big32(const std::string& s, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // The nearest neighbour to p wins, ties going to a, then b. With a=13, b=4, c=10, p is 7 and the
  // distances are 6, 3 and 3, so b is chosen.
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

std::optional<Indexed> ReadIndexed(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 8 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  Indexed picture;
  std::string data;
  for (std::size_t at = 8; at + 8 <= file.size();) {
    const std::size_t n = Big32(file, at);
    const std::string kind = file.substr(at + 4, 4);
    // The 12 bytes are the chunk's length, type and CRC, 4 each, around its n bytes of data.
    if (at + 12 + n > file.size()) return std::nullopt;
    if (kind == "IHDR") {
      picture.width = static_cast<int>(Big32(file, at + 8));
      picture.height = static_cast<int>(Big32(file, at + 12));
      if (file[at + 16] != 8 || file[at + 17] != 3 || file[at + 20] != 0) return std::nullopt;
    } else if (kind == "IDAT") {
      data.append(file, at + 8, n);
    }
    at += 12 + n;
  }
  const auto w = static_cast<std::size_t>(picture.width);
  const auto h = static_cast<std::size_t>(picture.height);
  // Without an IHDR both sizes are still 0. A size that turned negative as an int becomes huge as
  // a size_t and is refused here too.
  if (w == 0 || h == 0 || w > 4096 || h > 4096) return std::nullopt;
  // Each row is stored with its filter byte in front: 640 x 350 takes 641 * 350 = 224350 bytes.
  std::vector<std::uint8_t> raw((w + 1) * h);
  uLongf size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK ||
      size != raw.size())
    return std::nullopt;
  picture.pixels.assign(w * h, 0);
  for (std::size_t y = 0; y < h; ++y) {
    const int filter = raw[y * (w + 1)];
    for (std::size_t x = 0; x < w; ++x) {
      const int a = x > 0 ? picture.pixels[y * w + x - 1] : 0;
      const int b = y > 0 ? picture.pixels[(y - 1) * w + x] : 0;
      const int c = x > 0 && y > 0 ? picture.pixels[(y - 1) * w + x - 1] : 0;
      const int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
      // The sum wraps modulo 256, as the filters require: 250 + 10 is stored as 4.
      picture.pixels[y * w + x] = static_cast<std::uint8_t>(raw[y * (w + 1) + 1 + x] + predicted);
    }
  }
  return picture;
}

}  // namespace screen_png
