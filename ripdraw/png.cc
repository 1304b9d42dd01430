// The PNG file, chunk by chunk: the signature, IHDR, PLTE, one IDAT of
// the zlib stream of every row, IEND.
#include "ripdraw/png.h"

#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <new>
#include <string_view>
#include <vector>

namespace png {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
// zlib's strongest level: the rows of a drawn screen are long runs, which
// it finds more of than at its default.
constexpr int kLevel = 9;

void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// Starts a chunk: its length, patched by End, and its type.
std::size_t Begin(std::string& out, std::string_view type) {
  const std::size_t at = out.size();
  Put32(out, 0);
  out.append(type);
  return at;
}

// Ends the chunk begun at `at`: its length and its CRC, over its type and
// data.
void End(std::string& out, std::size_t at) {
  const std::size_t length = out.size() - at - 8;
  for (int i = 0; i < 4; ++i)
    out[at + static_cast<std::size_t>(i)] = static_cast<char>((length >> (24 - 8 * i)) & 0xFF);
  const auto* type = reinterpret_cast<const Bytef*>(out.data() + at + 4);
  Put32(out, static_cast<std::uint32_t>(
                 crc32(crc32(0, nullptr, 0), type, static_cast<uInt>(length + 4))));
}

// Where each pixel of the picture drawn `out` wide falls in `in`: the one
// nearest the centre of its share.
std::vector<int> Nearest(int in, int out) {
  std::vector<int> at(static_cast<std::size_t>(out));
  for (int i = 0; i < out; ++i) {
    at[static_cast<std::size_t>(i)] = static_cast<int>((2 * static_cast<long long>(i) + 1) * in /
                                                       (2 * static_cast<long long>(out)));
  }
  return at;
}

class Deflater {
 public:
  explicit Deflater(std::size_t raw) {
    if (deflateInit2(&z_, kLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::bad_alloc();
    bound_ = deflateBound(&z_, static_cast<uLong>(raw));
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Room for the whole stream at the end of `out`, which it is then
  // written into.
  void Into(std::string& out) {
    start_ = out.size();
    out.resize(start_ + bound_);
    z_.next_out = reinterpret_cast<Bytef*>(out.data() + start_);
    z_.avail_out = static_cast<uInt>(bound_);
  }
  void Add(const std::vector<std::uint8_t>& bytes, bool last) {
    z_.next_in = const_cast<Bytef*>(bytes.data());
    z_.avail_in = static_cast<uInt>(bytes.size());
    // The room is deflateBound's, which the stream never exceeds.
    [[maybe_unused]] const int done = deflate(&z_, last ? Z_FINISH : Z_NO_FLUSH);
    assert(done == (last ? Z_STREAM_END : Z_OK) && z_.avail_in == 0);
  }
  // Cuts `out` to the end of the stream.
  void Close(std::string& out) const { out.resize(start_ + z_.total_out); }

 private:
  z_stream z_{};
  std::size_t bound_ = 0;
  std::size_t start_ = 0;
};

}  // namespace

std::string Encode(const IndexedImage& image, int out_width, int out_height) {
  assert(out_width >= 1 && out_width <= kMostSide && out_height >= 1 && out_height <= kMostSide);
  assert(!image.palette.empty() && image.palette.size() <= 16);
  assert(image.pixels.size() ==
         static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  std::string out(kSignature);

  std::size_t chunk = Begin(out, "IHDR");
  Put32(out, static_cast<std::uint32_t>(out_width));
  Put32(out, static_cast<std::uint32_t>(out_height));
  // Bit depth 4, colour type 3 (palette), deflate, no filter but None,
  // not interlaced.
  out.append("\x04\x03\x00\x00\x00", 5);
  End(out, chunk);

  chunk = Begin(out, "PLTE");
  for (const Colour& c : image.palette) {
    out += static_cast<char>(c.r);
    out += static_cast<char>(c.g);
    out += static_cast<char>(c.b);
  }
  End(out, chunk);

  // Each row: its filter type, 0, then two pixels a byte, the left one in
  // the high half.
  const std::size_t row_bytes = 1 + (static_cast<std::size_t>(out_width) + 1) / 2;
  const std::vector<int> xs = Nearest(image.width, out_width);
  const std::vector<int> ys = Nearest(image.height, out_height);
  Deflater deflater(row_bytes * static_cast<std::size_t>(out_height));
  chunk = Begin(out, "IDAT");
  deflater.Into(out);
  std::vector<std::uint8_t> row(row_bytes, 0);
  for (int y = 0; y < out_height; ++y) {
    const int from = ys[static_cast<std::size_t>(y)];
    if (y == 0 || from != ys[static_cast<std::size_t>(y) - 1]) {
      const std::uint8_t* src = image.pixels.data() + static_cast<std::size_t>(from) *
                                                          static_cast<std::size_t>(image.width);
      std::fill(row.begin() + 1, row.end(), 0);
      for (int x = 0; x < out_width; ++x) {
        const auto index = static_cast<unsigned>(src[xs[static_cast<std::size_t>(x)]] & 15);
        row[1 + static_cast<std::size_t>(x) / 2] |=
            static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
      }
    }
    deflater.Add(row, y + 1 == out_height);
  }
  deflater.Close(out);
  End(out, chunk);

  End(out, Begin(out, "IEND"));
  return out;
}

}  // namespace png
