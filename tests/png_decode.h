// Reads back a PNG as ripdraw writes it, checking every rule on the way:
// the signature, each chunk's CRC (worked out here bit by bit from the
// polynomial, not with zlib's table), the header's fields, the palette,
// the zlib stream inflated whole, and the rows unpacked into indices.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace png_testing {

struct Decoded {
  std::string error;                // empty when the file is a valid PNG of the kind written
  std::vector<std::string> chunks;  // the types, in order
  std::uint32_t width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<std::uint8_t> palette;  // r, g, b of each entry
  std::vector<std::uint8_t> indices;  // width x height, row after row
};

inline std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return crc ^ 0xFFFFFFFF;
}

inline std::uint32_t Get32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

inline Decoded Decode(std::string_view file) {
  Decoded d;
  if (!file.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) {
    d.error = "no signature";
    return d;
  }
  std::string stream;
  for (std::size_t at = 8; at < file.size();) {
    if (file.size() - at < 12) {
      d.error = "a chunk cut short";
      return d;
    }
    const std::uint32_t length = Get32(file, at);
    if (file.size() - at - 12 < length) {
      d.error = "a chunk longer than the file";
      return d;
    }
    const std::string_view typed = file.substr(at + 4, 4 + std::size_t{length});
    const std::string_view data = typed.substr(4);
    d.chunks.emplace_back(typed.substr(0, 4));
    if (Get32(file, at + 8 + length) != Crc32(typed)) {
      d.error = "bad CRC in " + d.chunks.back();
      return d;
    }
    if (d.chunks.back() == "IHDR" && length == 13) {
      d.width = Get32(data, 0);
      d.height = Get32(data, 4);
      d.bit_depth = static_cast<std::uint8_t>(data[8]);
      d.colour_type = static_cast<std::uint8_t>(data[9]);
      if (data.substr(10) != std::string_view("\0\0\0", 3))
        d.error = "compression, filter or interlace";
    } else if (d.chunks.back() == "PLTE") {
      d.palette.assign(data.begin(), data.end());
    } else if (d.chunks.back() == "IDAT") {
      stream.append(data);
    }
    at += 12 + std::size_t{length};
  }
  if (!d.error.empty()) return d;
  if (d.bit_depth != 4 || d.colour_type != 3) {
    d.error = "not 4-bit colour-mapped";
    return d;
  }
  const std::size_t row = 1 + (d.width + 1) / 2;
  std::string raw(row * d.height, '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                 reinterpret_cast<const Bytef*>(stream.data()),
                 static_cast<uLong>(stream.size())) != Z_OK ||
      size != raw.size()) {
    d.error = "the zlib stream does not inflate to the rows";
    return d;
  }
  for (std::uint32_t y = 0; y < d.height; ++y) {
    if (raw[y * row] != 0) {
      d.error = "a row filtered";
      return d;
    }
    for (std::uint32_t x = 0; x < d.width; ++x) {
      const auto byte = static_cast<std::uint8_t>(raw[y * row + 1 + x / 2]);
      const std::uint8_t index = x % 2 == 0 ? byte >> 4 : byte & 15;
      if (3u * index >= d.palette.size()) d.error = "an index past the palette";
      d.indices.push_back(index);
    }
    if (d.width % 2 == 1 && (raw[y * row + row - 1] & 15) != 0) d.error = "padding not zero";
  }
  return d;
}

}  // namespace png_testing
