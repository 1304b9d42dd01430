// Reading a stroke font's bytes, every offset and count checked against
// their end, and laying text out in it.
#include "ripdraw/stroke_font.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ripdraw {
namespace {

// Where the fields stand from the '+' that begins the header.
constexpr std::size_t kCountAt = 1;
constexpr std::size_t kFirstCodeAt = 4;
constexpr std::size_t kStrokesAt = 5;
constexpr std::size_t kTopAt = 8;
constexpr std::size_t kDescenderAt = 10;
// Read takes this as the length of the fixed header too, so the single check for it covers every
// field above. A field added at 16 or beyond would need its own check.
constexpr std::size_t kOffsetsAt = 16;

// U8, U16 and S8 do no checking themselves; the caller must first have had Has return true for the
// bytes they touch.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size(); }
  // Comparing `at` first keeps the subtraction from wrapping below zero, and no sum of `at` and
  // `n` is formed that could overflow. With `n` 0, `at` may equal the size.
  bool Has(std::size_t at, std::size_t n) const {
    return at <= bytes_.size() && n <= bytes_.size() - at;
  }
  unsigned U8(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
  unsigned U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
  int S8(std::size_t at) const { return static_cast<std::int8_t>(U8(at)); }

 private:
  std::string_view bytes_;
};

// 7 bits, the top one the sign.
std::int8_t Signed7(unsigned bits) {
  // 0x3F gives 63, 0x40 gives 64 - 128 = -64 and 0x7F gives -1.
  return static_cast<std::int8_t>((bits & 0x40U) != 0 ? static_cast<int>(bits) - 0x80
                                                      : static_cast<int>(bits));
}

}  // namespace

std::string_view FaultText(FontFault fault) {
  switch (fault) {
    case FontFault::kNone:
      return "no fault";
    case FontFault::kNoHeader:
      return "not a stroke font: no header";
    case FontFault::kHeaderOutside:
      return "the header lies past the end of the file";
    case FontFault::kNoSignature:
      return "not a stroke font: no '+' where the header begins";
    case FontFault::kNoGlyphs:
      return "a stroke font of no glyphs";
    case FontFault::kCodesPast255:
      return "the glyphs' codes run past 255";
    case FontFault::kTablesCut:
      return "the glyph tables are cut short";
    case FontFault::kStrokesOutside:
      return "a glyph's strokes lie past the end of the file";
    case FontFault::kStrokesUnended:
      return "a glyph's strokes run to the end of the file";
  }
  return "unknown fault";
}

// The order of the checks matters: each one covers the reads made after it. A font half built when
// a check fails is dropped whole.
std::optional<StrokeFont> StrokeFont::Read(std::string_view data, FontFault& fault) {
  const Bytes bytes(data);
  const auto fail = [&fault](FontFault why) {
    fault = why;
    return std::nullopt;
  };
  const std::size_t end = data.find('\x1a');
  // npos must be ruled out first, since npos + 1 wraps to 0 and the file's first two bytes would
  // pass for the header's offset.
  if (end == std::string_view::npos || !bytes.Has(end + 1, 2)) return fail(FontFault::kNoHeader);
  const std::size_t header = bytes.U16(end + 1);
  if (!bytes.Has(header, kOffsetsAt)) return fail(FontFault::kHeaderOutside);
  if (bytes.U8(header) != '+') return fail(FontFault::kNoSignature);
  const std::size_t count = bytes.U16(header + kCountAt);
  const unsigned first_code = bytes.U8(header + kFirstCodeAt);
  if (count == 0) return fail(FontFault::kNoGlyphs);
  // First code 32 with 224 glyphs ends at 255 and passes; 225 glyphs would not.
  if (first_code + count > 256) return fail(FontFault::kCodesPast255);
  const std::size_t offsets = header + kOffsetsAt;
  const std::size_t widths = offsets + 2 * count;
  // Three bytes a glyph: two of offset, then one of width.
  if (!bytes.Has(offsets, 3 * count)) return fail(FontFault::kTablesCut);
  const std::size_t strokes = header + bytes.U16(header + kStrokesAt);

  StrokeFont font;
  font.top_ = bytes.S8(header + kTopAt);
  font.descender_ = bytes.S8(header + kDescenderAt);
  font.first_code_ = first_code;
  font.entries_.resize(count);
  for (std::size_t g = 0; g < count; ++g) {
    Entry& entry = font.entries_[g];
    entry.width = static_cast<int>(bytes.U8(widths + g));
    // All glyphs share one vector, so an entry keeps an index, which stays good when the vector
    // grows and moves.
    entry.first = static_cast<std::uint32_t>(font.strokes_.size());
    std::size_t at = strokes + bytes.U16(offsets + 2 * g);
    // A start exactly at the end of the data passes here and is reported as unended by the loop's
    // first check.
    if (!bytes.Has(at, 0)) return fail(FontFault::kStrokesOutside);
    for (;; at += 2) {
      if (!bytes.Has(at, 2)) return fail(FontFault::kStrokesUnended);
      const unsigned a = bytes.U8(at), b = bytes.U8(at + 1);
      // Bytes 0x85 0x03 give op 2, a move to (5, 3); 0x85 0x83 give op 3, a line to it.
      const unsigned op = (a >> 7) << 1 | b >> 7;
      if (op == 0) break;
      if (op == 1) continue;  // the fill mark of an outline: never drawn
      font.strokes_.push_back({Signed7(a & 0x7FU), Signed7(b & 0x7FU), op == 3});
    }
    entry.count = static_cast<std::uint32_t>(font.strokes_.size()) - entry.first;
  }
  // The extents begin at 0, so they take in the glyph's origin, where DrawStrokeText starts its
  // pen, as well as each stroke.
  for (const Stroke& s : font.strokes_) {
    font.min_x_ = std::min<int>(font.min_x_, s.x);
    font.max_x_ = std::max<int>(font.max_x_, s.x);
    font.min_y_ = std::min<int>(font.min_y_, s.y);
    font.max_y_ = std::max<int>(font.max_y_, s.y);
  }
  fault = FontFault::kNone;
  return font;
}

// The span points into the font's own strokes, so it must not outlive the font.
StrokeFont::Glyph StrokeFont::glyph(unsigned char code) const {
  if (code < first_code_ || code - first_code_ >= entries_.size()) return {};
  const Entry& entry = entries_[code - first_code_];
  return {entry.width, std::span<const Stroke>(strokes_).subspan(entry.first, entry.count)};
}

StrokeScale StrokeScaleOf(int size) {
  static constexpr std::array<StrokeScale, 11> kScales = {
      {{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}}};
  // A negative size is drawn at 1/1, like size 0.
  return kScales[static_cast<std::size_t>(std::clamp(size, 0, 10))];
}

int StrokeTextHeight(const StrokeFont& font, StrokeScale scale) {
  return scale(font.top() - font.descender());
}

// Three glyphs 8 wide at 3/5 give 24 * 3 / 5 = 14, while the pen of DrawStrokeText advances 4 for
// each, 12 in all.
int StrokeTextWidth(const StrokeFont& font, std::string_view text, StrokeScale scale) {
  long units = 0;
  for (const char c : text) units += font.glyph(static_cast<unsigned char>(c)).width;
  return static_cast<int>(units * scale.mult / scale.div);
}

void DrawStrokeText(TextCanvas& canvas, const StrokeFont& font, std::string_view text,
                    StrokeScale scale, bool vertical, int x, int y) {
  const int height = StrokeTextHeight(font, scale);
  // Only vertical text needs its width, because it starts at the bottom, y + width, and climbs.
  const int width = vertical ? StrokeTextWidth(font, text, scale) : 0;
  // A point of a glyph at `pen` along the text, on the screen.
  const auto place = [&](int pen, int gx, int gy) {
    const int along = pen + scale(gx), down = height - scale(gy);
    return vertical ? std::array<int, 2>{x + down, y + width - along}
                    : std::array<int, 2>{x + along, y + down};
  };
  const TextRect clip = canvas.Clip();
  int pen = 0;
  for (const char c : text) {
    const StrokeFont::Glyph glyph = font.glyph(static_cast<unsigned char>(c));
    // Opposite corners of the font's extents, not this glyph's own, bound whatever it may draw.
    // Turning the text swaps which corner is the lesser, hence the min and max.
    const auto a = place(pen, font.min_x(), font.max_y());
    const auto b = place(pen, font.max_x(), font.min_y());
    const TextRect box = {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]),
                          std::max(a[1], b[1])};
    if (box.Meets(clip)) {
      std::array<int, 2> at = place(pen, 0, 0);
      for (const Stroke& s : glyph.strokes) {
        const auto to = place(pen, s.x, s.y);
        if (s.draw) canvas.Line(at[0], at[1], to[0], to[1]);
        // Moves update the point too, so the next line starts where the last stroke of either kind
        // ended.
        at = to;
      }
    }
    // Outside the test, so that a skipped glyph still takes its room.
    pen += scale(glyph.width);
  }
}

}  // namespace ripdraw
