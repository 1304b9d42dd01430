// The bytes of a stroke font made in the tests, laid out as the terminal's
// .CHR files are (stroke_font.h), so that reading and drawing are tested
// without them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace stroke_font_bytes {

// Where the header begins, as in the terminal's own files.
inline constexpr std::size_t kHeader = 0x80;

// A stroke: its two top bits, and its point.
struct StrokeSpec {
  int x_bit, y_bit, x, y;
};
inline StrokeSpec Move(int x, int y) { return {1, 0, x, y}; }
inline StrokeSpec Draw(int x, int y) { return {1, 1, x, y}; }
inline StrokeSpec End() { return {0, 0, 0, 0}; }

struct GlyphSpec {
  int width = 0;
  std::vector<StrokeSpec> strokes;
};

inline void Put16(std::string& s, std::size_t value) {
  s += static_cast<char>(value & 0xFF);
  s += static_cast<char>((value >> 8) & 0xFF);
}

inline std::string FontBytes(int top, int descender, unsigned first_code,
                             const std::vector<GlyphSpec>& glyphs) {
  std::string s = "PK\b\bA stroke font made for the tests\r\n\x1a";
  Put16(s, kHeader);
  s += "TEST";
  s.resize(kHeader, '\0');
  std::string strokes;
  std::vector<std::size_t> offsets;
  for (const GlyphSpec& g : glyphs) {
    offsets.push_back(strokes.size());
    for (const StrokeSpec& k : g.strokes) {
      strokes += static_cast<char>((k.x & 0x7F) | k.x_bit << 7);
      strokes += static_cast<char>((k.y & 0x7F) | k.y_bit << 7);
    }
  }
  s += '+';
  Put16(s, glyphs.size());
  s += '\0';
  s += static_cast<char>(first_code);
  Put16(s, 16 + 3 * glyphs.size());
  s += '\0';
  s += static_cast<char>(top);
  s += '\0';
  s += static_cast<char>(descender);
  s.append(5, '\0');
  for (const std::size_t offset : offsets) Put16(s, offset);
  for (const GlyphSpec& g : glyphs) s += static_cast<char>(g.width);
  return s + strokes;
}

}  // namespace stroke_font_bytes
