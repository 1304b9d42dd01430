// The graphics' text: the bitmap font magnified by whole pixels, the
// stroke fonts read through Resources, and the substitute for a stroke
// font that cannot be had.
#include "ripdraw/text.h"

#include <algorithm>
#include <cstddef>

#include "ripdraw/bitmap_font.h"

namespace ripdraw {
namespace {

constexpr int kGlyphSide = 8;

// The capital's top and the descender of each stroke font, as their
// headers give them, so that a substitute stands as high as the font.
struct Heights {
  int top, descender;
};
constexpr std::array<Heights, kStrokeFonts> kStrokeHeights = {{{24, -7},
                                                               {7, -2},
                                                               {25, -7},
                                                               {25, -7},
                                                               {25, -12},
                                                               {28, -7},
                                                               {24, -7},
                                                               {28, -7},
                                                               {45, -10},
                                                               {53, -7}}};

// A substitute glyph is 5/8 as wide as it is high, about the stroke fonts'
// own shape.
int SubstituteAdvance(int height) { return std::max(1, height * 5 / 8); }

// Glyph `code` of the bitmap font stretched to `w` x `h` pixels, each
// taking the glyph's nearest: from (x, y) rightwards and down, or turned a
// quarter turn counter-clockwise, its top row at x and its left column at
// y, upwards.
void DrawGlyph(TextCanvas& canvas, unsigned char code, int w, int h, bool vertical, int x, int y) {
  const Glyph8x8& glyph = kFont8x8[code];
  for (int v = 0; v < h; ++v) {
    const unsigned row = glyph[static_cast<std::size_t>(v * kGlyphSide / h)];
    if (row == 0) continue;
    for (int u = 0; u < w; ++u) {
      if (((row << (u * kGlyphSide / w)) & 0x80U) == 0) continue;
      if (vertical) {
        canvas.Pixel(x + v, y - u);
      } else {
        canvas.Pixel(x + u, y + v);
      }
    }
  }
}

// Text in glyphs of the bitmap font, each `w` x `h` pixels and `w` apart:
// horizontal with its top left at (x, y); vertical reading upwards from
// y + width - 1 to y, its glyphs' tops at `top` (x - h for the bitmap
// font, x for a stroke font's substitute, as the stroke font stands).
// With `whole`, a glyph that the clip would cut is left out, as the
// library did with its bitmap font; else it is cut pixel by pixel.
void DrawBitmapText(TextCanvas& canvas, std::string_view text, int w, int h, bool vertical, int x,
                    int y, int top, bool whole) {
  const TextRect clip = canvas.Clip();
  const int width = static_cast<int>(text.size()) * w;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int along = static_cast<int>(i) * w;
    const TextRect box =
        vertical ? TextRect{top, y + width - along - w, top + h - 1, y + width - along - 1}
                 : TextRect{x + along, y, x + along + w - 1, y + h - 1};
    if (whole ? !clip.Holds(box) : !box.Meets(clip)) continue;
    const auto code = static_cast<unsigned char>(text[i]);
    if (vertical) {
      DrawGlyph(canvas, code, w, h, true, box.x0, box.y1);
    } else {
      DrawGlyph(canvas, code, w, h, false, box.x0, box.y0);
    }
  }
}

}  // namespace

FontStyle FontStyleOf(const FontStyle& before, int font, int direction, int size) {
  if (font > kStrokeFonts) return before;
  FontStyle style;
  style.font = font;
  style.vertical = direction != 0;
  style.size = std::min(size, 10);
  return style;
}

GraphicsText::GraphicsText(Resources& resources, std::vector<Substitute>& substitutes)
    : resources_(resources), substitutes_(substitutes) {}

GraphicsText::~GraphicsText() = default;

const StrokeFont* GraphicsText::Stroke(int font) {
  const auto i = static_cast<std::size_t>(font - 1);
  if (!asked_[i]) {
    asked_[i] = true;
    const std::string_view file = kStrokeFontFiles[i];
    std::string bytes;
    FontFault fault = FontFault::kNone;
    std::optional<StrokeFont> read;
    if (resources_.Load(Resource::kFont, file, bytes)) read = StrokeFont::Read(bytes, fault);
    if (read) {
      fonts_[i] = std::make_unique<StrokeFont>(std::move(*read));
    } else {
      Substitute note{"font " + std::string(file), ""};
      if (fault != FontFault::kNone) note.fault = FaultText(fault);
      substitutes_.push_back(std::move(note));
    }
  }
  return fonts_[i].get();
}

int GraphicsText::Height() {
  if (style_.font == 0) return kGlyphSide * std::max(style_.size, 1);
  const StrokeScale scale = StrokeScaleOf(style_.size);
  if (const StrokeFont* font = Stroke(style_.font)) return StrokeTextHeight(*font, scale);
  const Heights heights = kStrokeHeights[static_cast<std::size_t>(style_.font - 1)];
  return std::max(1, scale(heights.top - heights.descender));
}

int GraphicsText::Width(std::string_view text) {
  const int count = static_cast<int>(text.size());
  if (style_.font == 0) return count * kGlyphSide * std::max(style_.size, 1);
  if (const StrokeFont* font = Stroke(style_.font))
    return StrokeTextWidth(*font, text, StrokeScaleOf(style_.size));
  return count * SubstituteAdvance(Height());
}

void GraphicsText::Draw(TextCanvas& canvas, int x, int y, std::string_view text) {
  if (style_.font == 0) {
    const int side = kGlyphSide * std::max(style_.size, 1);
    DrawBitmapText(canvas, text, side, side, style_.vertical, x, y, x - side, true);
  } else if (const StrokeFont* font = Stroke(style_.font)) {
    DrawStrokeText(canvas, *font, text, StrokeScaleOf(style_.size), style_.vertical, x, y);
  } else {
    const int height = Height();
    DrawBitmapText(canvas, text, SubstituteAdvance(height), height, style_.vertical, x, y, x,
                   false);
  }
}

}  // namespace ripdraw
