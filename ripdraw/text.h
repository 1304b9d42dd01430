// Text in the graphics: what TEXT, TEXT_XY and REGION_TEXT draw, in the
// font, direction and size that FONT_STYLE chose. Font 0 is the 8 x 8
// bitmap font; fonts 1-10 are stroke fonts asked for by file name through
// Resources. A stroke font that cannot be had is drawn with a substitute,
// the bitmap font stretched to the stroke font's height at that size, and
// named once among the drawing's substitutes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ripdraw/resources.h"
#include "ripdraw/stroke_font.h"
#include "ripdraw/text_canvas.h"

namespace ripdraw {

inline constexpr int kStrokeFonts = 10;

// The stroke fonts' files, by FONT_STYLE number less one.
inline constexpr std::array<std::string_view, kStrokeFonts> kStrokeFontFiles = {
    "TRIP.CHR", "LITT.CHR", "SANS.CHR", "GOTH.CHR", "SCRI.CHR",
    "SIMP.CHR", "TSCR.CHR", "LCOM.CHR", "EURO.CHR", "BOLD.CHR"};

// FONT_STYLE's choice, as the terminal kept it.
struct FontStyle {
  int font = 0;  // 0 the bitmap font, 1-10 a stroke font
  bool vertical = false;
  int size = 1;  // 0-10
};

// The style that FONT_STYLE's numbers give: a font past 10 leaves the
// style as it was (the library refused such a font), a direction other
// than 0 is vertical, a size past 10 is 10.
FontStyle FontStyleOf(const FontStyle& before, int font, int direction, int size);

class GraphicsText {
 public:
  // What could not be had is noted in `substitutes`, once each.
  GraphicsText(Resources& resources, std::vector<Substitute>& substitutes);
  ~GraphicsText();
  GraphicsText(const GraphicsText&) = delete;
  GraphicsText& operator=(const GraphicsText&) = delete;

  const FontStyle& style() const { return style_; }
  void set_style(const FontStyle& style) { style_ = style; }

  // Draws `text` with the top left of its first glyph at (x, y): a
  // vertical text reads upwards from there, a bitmap one lying to the
  // left of x, a stroke one to the right.
  void Draw(TextCanvas& canvas, int x, int y, std::string_view text);
  // How far the text reaches along its direction, and across it.
  int Width(std::string_view text);
  int Height();
  // The stroke font the style draws with, for what needs its glyphs'
  // extents (a button's label); nullptr for the bitmap font, or when the
  // font cannot be had and a substitute draws.
  const StrokeFont* StrokeInUse() { return style_.font == 0 ? nullptr : Stroke(style_.font); }

 private:
  // The stroke font of number `font` (1-10), read once; nullptr when it
  // cannot be had, noted the first time.
  const StrokeFont* Stroke(int font);

  Resources& resources_;
  std::vector<Substitute>& substitutes_;
  FontStyle style_;
  std::array<std::unique_ptr<StrokeFont>, kStrokeFonts> fonts_;
  std::array<bool, kStrokeFonts> asked_{};
};

}  // namespace ripdraw
