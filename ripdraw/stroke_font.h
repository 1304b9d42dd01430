// A stroke font of the terminal's graphics library (a .CHR file; FONT_STYLE
// fonts 1-10), read from its bytes, and text laid out in it as the library
// drew it: each glyph a list of moves and lines, scaled by the size's
// fraction with every product cut towards zero.
//
// The bytes: a description ending in Ctrl-Z, then the header's size
// (16 bits, little-endian). At that offset a '+', the number of glyphs
// (16 bits), a byte, the first glyph's code, the offset of the strokes
// from the '+' (16 bits), a byte, then the capital's top, the baseline and
// the descender (signed bytes, y up from the baseline); at 16 past the '+'
// each glyph's offset into the strokes (16 bits), then each glyph's width
// (a byte). A stroke is two bytes of 7-bit signed x and y whose top bits
// say: 1 0 move to the point, 1 1 draw a line to it, 0 0 the glyph ends,
// 0 1 nothing that is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ripdraw/text_canvas.h"

namespace ripdraw {

// Why bytes are not a stroke font.
enum class FontFault : std::uint8_t {
  kNone,
  kNoHeader,        // no Ctrl-Z, or no header's size after it
  kHeaderOutside,   // the header's offset lies past the end
  kNoSignature,     // no '+' where the header begins
  kNoGlyphs,        // a count of 0
  kCodesPast255,    // the first code and the count run past code 255
  kTablesCut,       // the offsets and widths run past the end
  kStrokesOutside,  // a glyph's strokes start past the end
  kStrokesUnended,  // a glyph's strokes run to the end without ending
};

// The fault in words, for a message: "the glyph tables are cut short".
std::string_view FaultText(FontFault fault);

struct Stroke {
  std::int8_t x, y;
  bool draw;  // a line to the point, else a move
};

class StrokeFont {
 public:
  struct Glyph {
    int width = 0;
    std::span<const Stroke> strokes;
  };

  // The font that `bytes` hold, or nothing and the fault. Every glyph is
  // read at once, so that a font that reads is whole.
  static std::optional<StrokeFont> Read(std::string_view bytes, FontFault& fault);

  int top() const { return top_; }
  int descender() const { return descender_; }
  // A code the font lacks has no strokes and no width.
  Glyph glyph(unsigned char code) const;

  // The least and most x and y of any stroke, to know which glyphs fall
  // outside what may be drawn.
  int min_x() const { return min_x_; }
  int max_x() const { return max_x_; }
  int min_y() const { return min_y_; }
  int max_y() const { return max_y_; }

 private:
  struct Entry {
    std::uint32_t first = 0, count = 0;
    int width = 0;
  };
  int top_ = 0, descender_ = 0;
  int min_x_ = 0, max_x_ = 0, min_y_ = 0, max_y_ = 0;
  unsigned first_code_ = 0;
  std::vector<Entry> entries_;
  std::vector<Stroke> strokes_;
};

// The fraction a FONT_STYLE size magnifies a stroke font by: for sizes
// 1-10, 3/5, 2/3, 3/4, 1, 4/3, 5/3, 2, 5/2, 3 and 4. Size 0 is the
// library's own user size, 1/1; a size past 10 is 10.
struct StrokeScale {
  int mult = 1, div = 1;
  // A distance in the font's units, in pixels: cut towards zero.
  int operator()(int units) const { return units * mult / div; }
};
StrokeScale StrokeScaleOf(int size);

// The height of the text: from the capital's top to the descender.
int StrokeTextHeight(const StrokeFont& font, StrokeScale scale);
// The width of the text: its glyphs' widths added, then scaled. (Each
// glyph is placed at the sum of its forerunners' widths scaled one by
// one, so the last may end short of this.)
int StrokeTextWidth(const StrokeFont& font, std::string_view text, StrokeScale scale);

// Draws `text` with its top left at (x, y): horizontal, or turned a
// quarter turn counter-clockwise to read upwards from (x, y + width), the
// glyphs' tops to the left and the descender's end at x + height.
void DrawStrokeText(TextCanvas& canvas, const StrokeFont& font, std::string_view text,
                    StrokeScale scale, bool vertical, int x, int y);

}  // namespace ripdraw
