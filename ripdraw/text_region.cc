// Setting REGION_TEXT's lines in BEGIN_TEXT's rectangle.
#include "ripdraw/text_region.h"

#include <algorithm>
#include <cstddef>

namespace ripdraw {

void TextRegion::Begin(int x0, int y0, int x1, int y1) {
  area_ = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  y_ = area_.y0;
  open_ = true;
}

void TextRegion::Line(TextCanvas& canvas, GraphicsText& text, bool justify, std::string_view line) {
  if (!open_) return;
  const int height = text.Height();
  const int top = y_;
  y_ += height;
  if (top + height - 1 > area_.y1) return;
  const std::size_t words_end = line.find_last_not_of(' ');
  int gaps = 0;
  for (std::size_t i = 0; words_end != std::string_view::npos && i < words_end; ++i) {
    if (line[i] == ' ' && line[i + 1] != ' ') ++gaps;
  }
  if (!justify || gaps == 0) {
    text.Draw(canvas, area_.x0, top, line);
    return;
  }
  // The room left over, shared among the gaps between words, the first
  // gaps taking a pixel more where it does not divide.
  const std::string_view words = line.substr(0, words_end + 1);
  const int spare = std::max(0, area_.x1 - area_.x0 + 1 - text.Width(words));
  int x = area_.x0, gap = 0;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    while (end < words.size() && words[end] == ' ') ++end;  // a word keeps the spaces after it
    const std::string_view piece = words.substr(start, end - start);
    text.Draw(canvas, x, top, piece);
    x += text.Width(piece);
    if (end < words.size()) {
      x += spare / gaps + (gap < spare % gaps ? 1 : 0);
      ++gap;
    }
    start = end;
  }
}

}  // namespace ripdraw
