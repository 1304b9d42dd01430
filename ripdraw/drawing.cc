#include "ripdraw/drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "reading/reading.h"

namespace ripdraw {
namespace {

using reading::Command;
using reading::kCommandCount;
using reading::ParamOf;
using reading::RowOf;

// The most of a command's text that is kept: more than any screen shows.
constexpr std::size_t kMostText = 4096;

class Drawing;
using Handler = void (*)(Drawing&, const Command&, std::string_view text);

// The terminal's state and its screen.
class Drawing {
 public:
  Drawing(Resources& resources, Picture& picture) : resources_(resources), picture_(picture) {}

  // The reading's events.
  void OnText(std::string_view, std::uint64_t) {}
  struct Run {
    Drawing& drawing;
    template <std::size_t kRow>
    void OnRow(const Command& c) {
      drawing.Do(kRow, c, {});
    }
  };
  Run OnLine(std::uint64_t) { return {*this}; }
  void OnCommand(const Command& c);
  void OnEnd(const reading::Summary&) {}

  void Do(std::size_t row, const Command& c, std::string_view text);

  // What the commands do.
  void SetColor(std::uint64_t c) { color_ = static_cast<std::uint8_t>(c & 15); }
  void Plot(int x, int y, std::uint8_t c) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    picture_.pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = c;
  }
  void Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Plot(x0, y0, color_);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  void Bar(int x0, int y0, int x1, int y1) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Plot(x, y, fill_color_);
  }
  void SetFillColor(std::uint64_t c) { fill_color_ = static_cast<std::uint8_t>(c & 15); }
  void SetPalette(std::size_t entry, std::uint64_t master) {
    picture_.palette[entry & 15] = static_cast<std::uint8_t>(master & 63);
  }
  void Reset() {
    picture_.pixels.fill(0);
    picture_.palette = kDefaultPalette;
    color_ = 15;
  }

  Drawn drawn;

 private:
  Resources& resources_;
  Picture& picture_;
  std::uint8_t color_ = 15;
  std::uint8_t fill_color_ = 15;
};

// A number of the command by its parameter's name.
#define VALUE(row, param) static_cast<int>(c.values[ParamOf(RowOf(row), param)])

// What each row does; a row of none draws nothing.
constexpr std::array<Handler, kCommandCount> kHandlers = [] {
  std::array<Handler, kCommandCount> t{};
  t[RowOf("COLOR")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetColor(c.values[0]);
  };
  t[RowOf("PIXEL")] = [](Drawing& d, const Command& c, std::string_view) {
    d.Plot(VALUE("PIXEL", "x"), VALUE("PIXEL", "y"), 15);
  };
  t[RowOf("LINE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.Line(VALUE("LINE", "x0"), VALUE("LINE", "y0"), VALUE("LINE", "x1"), VALUE("LINE", "y1"));
  };
  t[RowOf("BAR")] = [](Drawing& d, const Command& c, std::string_view) {
    d.Bar(VALUE("BAR", "x0"), VALUE("BAR", "y0"), VALUE("BAR", "x1"), VALUE("BAR", "y1"));
  };
  t[RowOf("FILL_STYLE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetFillColor(c.values[ParamOf(RowOf("FILL_STYLE"), "color")]);
  };
  t[RowOf("ONE_PALETTE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetPalette(c.values[0], c.values[1]);
  };
  t[RowOf("SET_PALETTE")] = [](Drawing& d, const Command& c, std::string_view) {
    for (std::size_t i = 0; i < 16; ++i) d.SetPalette(i, c.values[i]);
  };
  t[RowOf("RESET_WINDOWS")] = [](Drawing& d, const Command&, std::string_view) { d.Reset(); };
  return t;
}();

#undef VALUE

void Drawing::Do(std::size_t row, const Command& c, std::string_view text) {
  if (kHandlers[row] != nullptr) kHandlers[row](*this, c, text);
}

void Drawing::OnCommand(const Command& c) {
  if (c.row == nullptr || c.malformed()) return;
  std::string text;
  if (c.text != nullptr) {
    for (std::string_view piece; c.text->Next(piece) && text.size() < kMostText;)
      text.append(piece.substr(0, kMostText - text.size()));
  }
  Do(reading::kCommands.IndexOf(*c.row), c, text);
}

}  // namespace

Drawn Draw(io::Source& src, Resources& resources, Picture& picture) {
  Drawing drawing(resources, picture);
  drawing.drawn.summary = reading::ReadScript(drawing, src);
  return std::move(drawing.drawn);
}

}  // namespace ripdraw
