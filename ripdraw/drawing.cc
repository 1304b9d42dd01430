#include "ripdraw/drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "reading/reading.h"
#include "ripdraw/text.h"
#include "ripdraw/text_canvas.h"
#include "ripdraw/text_region.h"
#include "ripdraw/text_window.h"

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
  Drawing(Resources& resources, Picture& picture)
      : resources_(resources),
        picture_(picture),
        canvas_(*this),
        text_(resources, drawn.substitutes),
        window_(canvas_) {}

  // The reading's events.
  void OnText(std::string_view bytes, std::uint64_t) { window_.Write(bytes); }
  struct Run {
    Drawing& drawing;
    template <std::size_t kRow>
    void OnRow(const Command& c) {
      drawing.Do(kRow, c, {});
    }
  };
  Run OnLine(std::uint64_t) { return {*this}; }
  void OnCommand(const Command& c);
  void OnEnd(const reading::Summary&) { window_.Flush(); }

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
    text_.set_style({});
    window_.Reset();
  }

  // Text: the graphics' current position, which MOVE sets and TEXT
  // draws at and moves past a horizontal text (as the library's outtext
  // did; TEXT_XY draws where it says and leaves it, as outtextxy did).
  void Move(int x, int y) { cp_x_ = x, cp_y_ = y; }
  void Text(std::string_view text) {
    text_.Draw(canvas_, cp_x_, cp_y_, text);
    if (!text_.style().vertical) cp_x_ += text_.Width(text);
  }
  void TextAt(int x, int y, std::string_view text) { text_.Draw(canvas_, x, y, text); }
  void SetFontStyle(int font, int direction, int size) {
    text_.set_style(FontStyleOf(text_.style(), font, direction, size));
  }
  TextWindow& window() { return window_; }
  void BeginText(int x0, int y0, int x1, int y1) { region_.Begin(x0, y0, x1, y1); }
  void RegionText(bool justify, std::string_view line) {
    region_.Line(canvas_, text_, justify, line);
  }
  void EndText() { region_.End(); }

  Drawn drawn;

 private:
  // What text draws through.
  class Canvas final : public TextCanvas {
   public:
    explicit Canvas(Drawing& drawing) : d_(drawing) {}
    void Line(int x0, int y0, int x1, int y1) override { d_.Line(x0, y0, x1, y1); }
    void Pixel(int x, int y) override { d_.Plot(x, y, d_.color_); }
    TextRect Clip() const override { return {0, 0, kWidth - 1, kHeight - 1}; }
    void Fill(const TextRect& area, std::uint8_t color) override {
      const TextRect a = OnScreen(area);
      for (int y = a.y0; y <= a.y1; ++y) std::fill(Row(y) + a.x0, Row(y) + a.x1 + 1, color);
    }
    void Put(int x, int y, std::uint8_t color) override { d_.Plot(x, y, color); }
    void ScrollUp(const TextRect& area, int rows, std::uint8_t color) override {
      const TextRect a = OnScreen(area);
      for (int y = a.y0; y + rows <= a.y1; ++y)
        std::copy(Row(y + rows) + a.x0, Row(y + rows) + a.x1 + 1, Row(y) + a.x0);
      Fill({a.x0, std::max(a.y0, a.y1 - rows + 1), a.x1, a.y1}, color);
    }

   private:
    static TextRect OnScreen(const TextRect& r) {
      return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, kWidth - 1),
              std::min(r.y1, kHeight - 1)};
    }
    std::uint8_t* Row(int y) {
      return d_.picture_.pixels.data() + static_cast<std::size_t>(y) * kWidth;
    }
    Drawing& d_;
  };

  Resources& resources_;
  Picture& picture_;
  std::uint8_t color_ = 15;
  std::uint8_t fill_color_ = 15;
  Canvas canvas_;
  GraphicsText text_;
  TextWindow window_;
  TextRegion region_;
  int cp_x_ = 0, cp_y_ = 0;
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
  t[RowOf("MOVE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.Move(VALUE("MOVE", "x"), VALUE("MOVE", "y"));
  };
  t[RowOf("TEXT")] = [](Drawing& d, const Command&, std::string_view text) { d.Text(text); };
  t[RowOf("TEXT_XY")] = [](Drawing& d, const Command& c, std::string_view text) {
    d.TextAt(VALUE("TEXT_XY", "x"), VALUE("TEXT_XY", "y"), text);
  };
  t[RowOf("FONT_STYLE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetFontStyle(VALUE("FONT_STYLE", "font"), VALUE("FONT_STYLE", "direction"),
                   VALUE("FONT_STYLE", "size"));
  };
  t[RowOf("TEXT_WINDOW")] = [](Drawing& d, const Command& c, std::string_view) {
    d.window().Define(VALUE("TEXT_WINDOW", "x0"), VALUE("TEXT_WINDOW", "y0"),
                      VALUE("TEXT_WINDOW", "x1"), VALUE("TEXT_WINDOW", "y1"),
                      VALUE("TEXT_WINDOW", "wrap"), VALUE("TEXT_WINDOW", "size"));
  };
  t[RowOf("GOTOXY")] = [](Drawing& d, const Command& c, std::string_view) {
    d.window().GoTo(VALUE("GOTOXY", "x"), VALUE("GOTOXY", "y"));
  };
  t[RowOf("HOME")] = [](Drawing& d, const Command&, std::string_view) { d.window().Home(); };
  t[RowOf("ERASE_EOL")] = [](Drawing& d, const Command&, std::string_view) {
    d.window().EraseToEnd();
  };
  t[RowOf("ERASE_WINDOW")] = [](Drawing& d, const Command&, std::string_view) {
    d.window().Erase();
  };
  t[RowOf("BEGIN_TEXT")] = [](Drawing& d, const Command& c, std::string_view) {
    d.BeginText(VALUE("BEGIN_TEXT", "x1"), VALUE("BEGIN_TEXT", "y1"), VALUE("BEGIN_TEXT", "x2"),
                VALUE("BEGIN_TEXT", "y2"));
  };
  t[RowOf("REGION_TEXT")] = [](Drawing& d, const Command& c, std::string_view text) {
    d.RegionText(VALUE("REGION_TEXT", "justify") == 1, text);
  };
  t[RowOf("END_TEXT")] = [](Drawing& d, const Command&, std::string_view) { d.EndText(); };
  return t;
}();

#undef VALUE

void Drawing::Do(std::size_t row, const Command& c, std::string_view text) {
  window_.Flush();  // the raw text before, under what the command draws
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
