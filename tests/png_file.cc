// PNG reading and writing for the tests, over zlib.
#include "tests/png_file.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace ripdraw::testing {
namespace {

// Big-endian, as PNG stores its numbers: 00 00 01 02 gives 258. Each byte widens before its shift,
// so a first byte of 0x80 or more does not land in an int's sign bit.
std::uint32_t Be32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void PutBe32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the body alone, while the CRC covers type and body, so the two are joined
// before `crc32`. `type` must have at least four characters.
void Chunk(std::string& out, const char* type, const std::string& body) {
  PutBe32(out, static_cast<std::uint32_t>(body.size()));
  std::string typed(type, 4);
  typed += body;
  out += typed;
  PutBe32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                static_cast<uInt>(typed.size()))));
}

// Picks whichever neighbour is nearest to a + b - c, ties going to a, then b. With a = 10, b = 20,
// c = 15 the estimate is 15, the distances are 5, 5 and 0, and c is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// On failure `error` says why and `picture` may be partly filled; on success `error` is left as it
// was.
bool ReadPng(std::string_view bytes, IndexedPicture& picture, std::string& error) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 8 || std::memcmp(data, kSignature, 8) != 0) {
    error = "not a PNG";
    return false;
  }
  std::string compressed;
  bool header = false;
  picture = {};
  // Twelve bytes are a chunk's length, type and CRC. The condition ensures they are there, so the
  // subtraction below cannot wrap.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = Be32(data + at);
    if (length > bytes.size() - at - 12) {
      error = "a chunk runs past the end";
      return false;
    }
    const std::string_view type(bytes.data() + at + 4, 4);
    const unsigned char* body = data + at + 8;
    if (type == "IHDR" && length >= 13) {
      picture.width = static_cast<int>(Be32(body));
      picture.height = static_cast<int>(Be32(body + 4));
      // Bit depth, colour type and interlace. A size of 2^31 or more turns negative in the cast
      // and is refused here; the upper limit keeps the inflated rows to 16385 x 16384 bytes.
      if (body[8] != 8 || body[9] != 3 || body[12] != 0 || picture.width <= 0 ||
          picture.height <= 0 || picture.width > 1 << 14 || picture.height > 1 << 14) {
        error = "not colour-mapped with 8 bits a pixel";
        return false;
      }
      header = true;
    } else if (type == "PLTE") {
      for (std::uint32_t i = 0; i + 3 <= length; i += 3)
        picture.palette.push_back({body[i], body[i + 1], body[i + 2]});
    } else if (type == "IDAT") {
      // The IDAT bodies are pieces of one zlib stream, so they are joined and inflated together.
      compressed.append(reinterpret_cast<const char*>(body), length);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (!header) {
    error = "no header";
    return false;
  }
  // Each row has a filter byte before its pixels.
  const std::size_t stride = static_cast<std::size_t>(picture.width) + 1;
  std::string raw(stride * static_cast<std::size_t>(picture.height), '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  // `size` goes in as the room and comes back as the bytes produced; a stream that ends early can
  // still return Z_OK, hence the comparison.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                 reinterpret_cast<const Bytef*>(compressed.data()),
                 static_cast<uLong>(compressed.size())) != Z_OK ||
      size != raw.size()) {
    error = "the pixels do not inflate";
    return false;
  }
  const std::size_t w = static_cast<std::size_t>(picture.width);
  picture.indices.assign(w * static_cast<std::size_t>(picture.height), 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
    const unsigned char filter = static_cast<unsigned char>(raw[y * stride]);
    const auto* in = reinterpret_cast<const unsigned char*>(raw.data()) + y * stride + 1;
    std::uint8_t* out = picture.indices.data() + y * w;
    const std::uint8_t* up = y > 0 ? out - w : nullptr;
    for (std::size_t x = 0; x < w; ++x) {
      // Left, above and above left, taken from pixels already restored, not from the filtered
      // bytes; beyond the edge they count as 0.
      const int a = x > 0 ? out[x - 1] : 0, b = up ? up[x] : 0, c = up && x > 0 ? up[x - 1] : 0;
      int v = in[x];
      switch (filter) {
        case 0:
          break;
        case 1:
          v += a;
          break;
        case 2:
          v += b;
          break;
        case 3:
          v += (a + b) / 2;
          break;
        case 4:
          v += Paeth(a, b, c);
          break;
        default:
          error = "an unknown filter";
          return false;
      }
      // Sums wrap modulo 256: 250 + 10 is stored as 4.
      out[x] = static_cast<std::uint8_t>(v & 0xFF);
    }
  }
  return true;
}

std::optional<IndexedPicture> ReadPngFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  IndexedPicture picture;
  std::string error;
  // The iterators read the buffer directly and leave the stream's state alone, so `!in` catches a
  // file that did not open, not the end of input.
  if (!in || !ReadPng(file, picture, error)) return std::nullopt;
  return picture;
}

// `indices` must hold width x height entries, row after row.
std::string WritePng(const IndexedPicture& picture) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBe32(header, static_cast<std::uint32_t>(picture.width));
  PutBe32(header, static_cast<std::uint32_t>(picture.height));
  // The count is needed because the text contains zero bytes.
  header += std::string("\x08\x03\x00\x00\x00", 5);
  Chunk(out, "IHDR", header);
  std::string plte;
  for (const Rgb8& c : picture.palette) {
    plte.push_back(static_cast<char>(c.r));
    plte.push_back(static_cast<char>(c.g));
    plte.push_back(static_cast<char>(c.b));
  }
  Chunk(out, "PLTE", plte);
  const std::size_t w = static_cast<std::size_t>(picture.width);
  std::string raw;
  for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
    // Filter 0: the row's indices follow unchanged.
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(picture.indices.data()) + y * w, w);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
  // `compressBound` gave the worst case; `size` now holds the real length.
  packed.resize(size);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace ripdraw::testing
