// The drawing's state machine: the terminal's state between commands and
// one table from each row of the reading to what the terminal did with
// it. The primitives are in rooms of their own (screen.h, lines.h,
// ellipses.h, polygons.h, flood_fill.h, images.h, buttons.h, and the
// text's: text.h, text_window.h, text_region.h).
#include "ripdraw/drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "io/memory.h"
#include "io/overlap.h"
#include "reading/reading.h"
#include "ripdraw/buttons.h"
#include "ripdraw/ellipses.h"
#include "ripdraw/flood_fill.h"
#include "ripdraw/images.h"
#include "ripdraw/lines.h"
#include "ripdraw/polygons.h"
#include "ripdraw/screen.h"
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
// Scenes read from scenes at most this deep, and at most this many in a
// drawing: a scene that reads itself twice would otherwise cost time
// that doubles with every level.
constexpr int kDeepestScene = 4;
constexpr int kMostScenes = 16;

class Drawing;
using Handler = void (*)(Drawing&, const Command&, std::string_view text);

// The terminal's state and its screen.
class Drawing {
 public:
  Drawing(Resources& resources, Picture& picture)
      : resources_(resources),
        screen_(picture),
        canvas_(screen_),
        text_(resources, drawn.substitutes),
        window_(canvas_) {}

  // The reading's events. The terminal shows no raw text after the
  // script's NO_MORE.
  void OnText(std::string_view bytes, std::uint64_t) {
    if (!no_more_) window_.Write(bytes);
  }
  // NO_MORE: the script's end of scene (a scene read from it ends its own).
  void NoMore() {
    if (depth_ == 0) no_more_ = true;
  }
  struct Run {
    Drawing& drawing;
    template <std::size_t kRow>
    void OnRow(const Command& c) {
      drawing.Do(kRow, c, {});
    }
  };
  Run OnLine(std::uint64_t) { return {*this}; }
  void OnCommand(const Command& c);
  // At the end the terminal shows its mouse pointer, which the screens
  // show parked in the bottom-right corner: only the pointer's tip, one
  // pixel of colour 0, is on the screen.
  void OnEnd(const reading::Summary&) {
    window_.Flush();
    screen_.PutScreen(kWidth - 1, kHeight - 1, 0);
  }

  void Do(std::size_t row, const Command& c, std::string_view text);

  Screen& screen() { return screen_; }

  // RESET_WINDOWS: the whole screen cleared, the viewport the whole
  // screen, the default palette, an empty clipboard; the font style the
  // default, as the library's graphdefaults sets it, and the text window
  // the whole screen again.
  void Reset() {
    screen_.SetViewport(kWholeScreen);
    screen_.FillScreenRect(kWholeScreen, kBackground);
    screen_.picture().palette = kDefaultPalette;
    clipboard_ = {};
    text_.set_style({});
    window_.Reset();
  }
  void EraseView() { screen_.FillScreenRect(screen_.clip(), kBackground); }
  // All zero disables graphics output: an empty viewport.
  void SetViewport(int x0, int y0, int x1, int y1) {
    if (x0 == 0 && y0 == 0 && x1 == 0 && y1 == 0)
      screen_.SetViewport({0, 0, -1, -1});
    else
      screen_.SetViewport({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
  }
  void SetPalette(std::size_t entry, std::uint64_t master) {
    if (entry < 16) screen_.picture().palette[entry] = static_cast<std::uint8_t>(master & 63);
  }
  void Move(int x, int y) {
    x_ = x;
    y_ = y;
  }

  // Text: TEXT draws at the drawing position and moves it past a
  // horizontal text, as the library's outtext did; TEXT_XY draws where it
  // says and leaves it, as outtextxy did.
  void Text(std::string_view text) {
    text_.Draw(canvas_, x_, y_, text);
    if (!text_.style().vertical) x_ += text_.Width(text);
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
  void SetLineStyle(std::uint64_t style, std::uint64_t user, std::uint64_t thick) {
    if (style < kLinePatterns.size())
      screen_.line.pattern = kLinePatterns[style];
    else if (style == 4)
      screen_.line.pattern = static_cast<std::uint16_t>(user & 0xFFFF);
    screen_.line.thickness = thick == 3 ? 3 : 1;
  }
  void SetFillStyle(std::uint64_t pattern, std::uint64_t color) {
    if (pattern < kFillPatterns.size()) screen_.fill.pattern = kFillPatterns[pattern];
    screen_.fill.color = static_cast<std::uint8_t>(color & 15);
  }
  void SetFillPattern(const Pattern& rows, std::uint64_t color) {
    screen_.fill.pattern = rows;
    screen_.fill.color = static_cast<std::uint8_t>(color & 15);
  }

  void GetImage(int x0, int y0, int x1, int y1) {
    clipboard_ = ripdraw::GetImage(screen_, x0, y0, x1, y1);
  }
  void PutImage(int x, int y, std::uint64_t mode) {
    if (mode <= 4) ripdraw::PutImage(screen_, clipboard_, x, y, static_cast<PutMode>(mode));
  }
  void LoadIcon(int x, int y, std::uint64_t mode, bool to_clipboard, std::string_view name);
  void ReadScene(std::string_view name);
  void SetButtonStyle(const ButtonStyle& style) { button_style_ = style; }
  void DrawButton(Button button, std::string_view text);

  // Notes that `what` was passed over, and why its file could not be
  // used when one was had (`fault`), once: names that differ only in
  // letter case name one file.
  void PassedOver(std::string what, std::string fault = {}) {
    const auto same = [&](const Substitute& seen) {
      if (seen.what.size() != what.size()) return false;
      for (std::size_t i = 0; i < what.size(); ++i)
        if (Lower(seen.what[i]) != Lower(what[i])) return false;
      return true;
    };
    if (std::none_of(drawn.substitutes.begin(), drawn.substitutes.end(), same))
      drawn.substitutes.push_back({std::move(what), std::move(fault)});
  }
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

  Drawn drawn;

 private:
  // What text draws through: the graphics' text in view coordinates,
  // clipped to the viewport; the text window in the screen's own, over
  // the graphics and never clipped by their viewport.
  class Canvas final : public TextCanvas {
   public:
    explicit Canvas(Screen& screen) : screen_(screen) {}
    void Line(int x0, int y0, int x1, int y1) override { DrawSegment(screen_, x0, y0, x1, y1); }
    void Pixel(int x, int y) override { screen_.Plot(x, y, screen_.color, WriteMode::kCopy); }
    TextRect Clip() const override {
      const Rect& c = screen_.clip();
      return {c.left - screen_.origin_x(), c.top - screen_.origin_y(), c.right - screen_.origin_x(),
              c.bottom - screen_.origin_y()};
    }
    void Fill(const TextRect& a, std::uint8_t color) override {
      screen_.FillScreenRect({a.x0, a.y0, a.x1, a.y1}, color);
    }
    void Put(int x, int y, std::uint8_t color) override { screen_.PutScreen(x, y, color); }
    void ScrollUp(const TextRect& a, int rows, std::uint8_t color) override {
      screen_.ScrollScreenRect({a.x0, a.y0, a.x1, a.y1}, rows, color);
    }

   private:
    Screen& screen_;
  };

  Resources& resources_;
  Screen screen_;
  Canvas canvas_;
  GraphicsText text_;
  TextWindow window_;
  TextRegion region_;
  Image clipboard_;
  ButtonStyle button_style_;
  int x_ = 0, y_ = 0;  // the drawing position
  int depth_ = 0;      // scenes being read
  int scenes_ = 0;     // scenes read
  bool no_more_ = false;
};

// A scene read from within the script: its events go to the drawing, and
// its end is not the script's.
struct Scene {
  Drawing& drawing;
  void OnText(std::string_view bytes, std::uint64_t offset) { drawing.OnText(bytes, offset); }
  Drawing::Run OnLine(std::uint64_t line) { return drawing.OnLine(line); }
  void OnCommand(const Command& c) { drawing.OnCommand(c); }
  void OnEnd(const reading::Summary&) {}
};

// A name's file name as the terminal's system spelled it: trimmed of
// spaces, in capitals, with `extension` added when it has none.
std::string FileName(std::string_view name, std::string_view extension) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  std::string file(name);
  for (char& c : file) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (file.find('.') == std::string::npos) file.append(extension);
  return file;
}

void Drawing::LoadIcon(int x, int y, std::uint64_t mode, bool to_clipboard, std::string_view name) {
  const std::string file = FileName(name, ".ICN");
  std::string bytes;
  Image icon;
  if (file.empty() || !resources_.Load(Resource::kIcon, file, bytes)) {
    PassedOver("icon " + file);
    return;
  }
  if (!DecodeIcon(bytes, icon)) {
    PassedOver("icon " + file, "shorter than the picture it holds");
    return;
  }
  if (mode <= 4) ripdraw::PutImage(screen_, icon, x, y, static_cast<PutMode>(mode));
  if (to_clipboard) clipboard_ = std::move(icon);
}

// An icon button's icon is read as LOAD_ICON reads one; one that cannot
// be had is passed over, and so is its button.
void Drawing::DrawButton(Button button, std::string_view text) {
  const ButtonText parts = SplitButtonText(text);
  button.label = parts.label;
  Image icon;
  if ((button_style_.flags & ButtonFlag::kIcon) != 0) {
    const std::string file = FileName(parts.icon, ".ICN");
    std::string bytes;
    if (file.empty()) return;
    if (!resources_.Load(Resource::kIcon, file, bytes)) {
      PassedOver("icon " + file);
      return;
    }
    if (!DecodeIcon(bytes, icon)) {
      PassedOver("icon " + file, "shorter than the picture it holds");
      return;
    }
  }
  ButtonTarget target{screen_, text_, canvas_, clipboard_};
  ripdraw::DrawButton(target, button_style_, button, &icon);
}

void Drawing::ReadScene(std::string_view name) {
  const std::string file = FileName(name, "");
  std::string bytes;
  if (depth_ >= kDeepestScene || scenes_ >= kMostScenes) return;
  if (file.empty() || !resources_.Load(Resource::kScene, file, bytes)) {
    PassedOver("scene " + file);
    return;
  }
  ++depth_;
  ++scenes_;
  io::MemoryInput in(bytes);
  io::ReadAhead reader(in, false);
  io::Source src(reader);
  Scene scene{*this};
  reading::ReadScript(scene, src);
  --depth_;
}

// A number of the command by its row's and parameter's names.
#define NUMBER(row, param) c.values[ParamOf(RowOf(row), param)]
#define VALUE(row, param) static_cast<int>(NUMBER(row, param))

// What each row does; a row of none draws nothing.
constexpr std::array<Handler, kCommandCount> kHandlers = [] {
  std::array<Handler, kCommandCount> t{};
  t[RowOf("VIEWPORT")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetViewport(VALUE("VIEWPORT", "x0"), VALUE("VIEWPORT", "y0"), VALUE("VIEWPORT", "x1"),
                  VALUE("VIEWPORT", "y1"));
  };
  t[RowOf("RESET_WINDOWS")] = [](Drawing& d, const Command&, std::string_view) { d.Reset(); };
  t[RowOf("ERASE_VIEW")] = [](Drawing& d, const Command&, std::string_view) { d.EraseView(); };
  t[RowOf("COLOR")] = [](Drawing& d, const Command& c, std::string_view) {
    d.screen().color = static_cast<std::uint8_t>(NUMBER("COLOR", "color") & 15);
  };
  t[RowOf("SET_PALETTE")] = [](Drawing& d, const Command& c, std::string_view) {
    for (std::size_t i = 0; i < 16; ++i) d.SetPalette(i, c.values[i]);
  };
  t[RowOf("ONE_PALETTE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetPalette(NUMBER("ONE_PALETTE", "color"), NUMBER("ONE_PALETTE", "value"));
  };
  t[RowOf("WRITE_MODE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.screen().write_mode = NUMBER("WRITE_MODE", "mode") == 1 ? WriteMode::kXor : WriteMode::kCopy;
  };
  t[RowOf("MOVE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.Move(VALUE("MOVE", "x"), VALUE("MOVE", "y"));
  };
  t[RowOf("PIXEL")] = [](Drawing& d, const Command& c, std::string_view) {
    d.screen().Plot(VALUE("PIXEL", "x"), VALUE("PIXEL", "y"), d.screen().color, WriteMode::kCopy);
  };
  t[RowOf("LINE")] = [](Drawing& d, const Command& c, std::string_view) {
    DrawLine(d.screen(), VALUE("LINE", "x0"), VALUE("LINE", "y0"), VALUE("LINE", "x1"),
             VALUE("LINE", "y1"));
  };
  t[RowOf("RECTANGLE")] = [](Drawing& d, const Command& c, std::string_view) {
    DrawRectangle(d.screen(), VALUE("RECTANGLE", "x0"), VALUE("RECTANGLE", "y0"),
                  VALUE("RECTANGLE", "x1"), VALUE("RECTANGLE", "y1"));
  };
  t[RowOf("BAR")] = [](Drawing& d, const Command& c, std::string_view) {
    DrawBar(d.screen(), VALUE("BAR", "x0"), VALUE("BAR", "y0"), VALUE("BAR", "x1"),
            VALUE("BAR", "y1"));
  };
  t[RowOf("CIRCLE")] = [](Drawing& d, const Command& c, std::string_view) {
    const int r = VALUE("CIRCLE", "radius");
    DrawArc(d.screen(), VALUE("CIRCLE", "x_center"), VALUE("CIRCLE", "y_center"), 0, 360, r,
            CircleYRadius(r));
  };
  t[RowOf("OVAL")] = [](Drawing& d, const Command& c, std::string_view) {
    DrawArc(d.screen(), VALUE("OVAL", "x"), VALUE("OVAL", "y"), VALUE("OVAL", "st_ang"),
            VALUE("OVAL", "end_ang"), VALUE("OVAL", "x_rad"), VALUE("OVAL", "y_rad"));
  };
  t[RowOf("FILLED_OVAL")] = [](Drawing& d, const Command& c, std::string_view) {
    FillEllipse(d.screen(), VALUE("FILLED_OVAL", "x_center"), VALUE("FILLED_OVAL", "y_center"),
                VALUE("FILLED_OVAL", "x_rad"), VALUE("FILLED_OVAL", "y_rad"));
  };
  t[RowOf("ARC")] = [](Drawing& d, const Command& c, std::string_view) {
    const int r = VALUE("ARC", "radius");
    DrawArc(d.screen(), VALUE("ARC", "x"), VALUE("ARC", "y"), VALUE("ARC", "start_ang"),
            VALUE("ARC", "end_ang"), r, CircleYRadius(r));
  };
  t[RowOf("OVAL_ARC")] = [](Drawing& d, const Command& c, std::string_view) {
    DrawArc(d.screen(), VALUE("OVAL_ARC", "x"), VALUE("OVAL_ARC", "y"), VALUE("OVAL_ARC", "st_ang"),
            VALUE("OVAL_ARC", "e_ang"), VALUE("OVAL_ARC", "radx"), VALUE("OVAL_ARC", "rady"));
  };
  t[RowOf("PIE_SLICE")] = [](Drawing& d, const Command& c, std::string_view) {
    const int r = VALUE("PIE_SLICE", "radius");
    PieSlice(d.screen(), VALUE("PIE_SLICE", "x"), VALUE("PIE_SLICE", "y"),
             VALUE("PIE_SLICE", "start_ang"), VALUE("PIE_SLICE", "end_ang"), r, CircleYRadius(r));
  };
  t[RowOf("OVAL_PIE_SLICE")] = [](Drawing& d, const Command& c, std::string_view) {
    PieSlice(d.screen(), VALUE("OVAL_PIE_SLICE", "x"), VALUE("OVAL_PIE_SLICE", "y"),
             VALUE("OVAL_PIE_SLICE", "st_ang"), VALUE("OVAL_PIE_SLICE", "e_ang"),
             VALUE("OVAL_PIE_SLICE", "radx"), VALUE("OVAL_PIE_SLICE", "rady"));
  };
  t[RowOf("BEZIER")] = [](Drawing& d, const Command& c, std::string_view) {
    Point p[4];
    for (std::size_t i = 0; i < 4; ++i)
      p[i] = {static_cast<std::uint16_t>(c.values[2 * i]),
              static_cast<std::uint16_t>(c.values[2 * i + 1])};
    DrawBezier(d.screen(), p, VALUE("BEZIER", "cnt"));
  };
  t[RowOf("POLYGON")] = [](Drawing& d, const Command& c, std::string_view) {
    DrawPolyline(d.screen(), c.points, true);
  };
  t[RowOf("FILL_POLYGON")] = [](Drawing& d, const Command& c, std::string_view) {
    FillPolygon(d.screen(), c.points);
  };
  t[RowOf("POLYLINE")] = [](Drawing& d, const Command& c, std::string_view) {
    DrawPolyline(d.screen(), c.points, false);
  };
  t[RowOf("FILL")] = [](Drawing& d, const Command& c, std::string_view) {
    FloodFill(d.screen(), VALUE("FILL", "x"), VALUE("FILL", "y"),
              static_cast<std::uint8_t>(NUMBER("FILL", "border") & 15));
  };
  t[RowOf("LINE_STYLE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetLineStyle(NUMBER("LINE_STYLE", "style"), NUMBER("LINE_STYLE", "user_pat"),
                   NUMBER("LINE_STYLE", "thick"));
  };
  t[RowOf("FILL_STYLE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetFillStyle(NUMBER("FILL_STYLE", "pattern"), NUMBER("FILL_STYLE", "color"));
  };
  t[RowOf("FILL_PATTERN")] = [](Drawing& d, const Command& c, std::string_view) {
    Pattern rows;
    for (std::size_t i = 0; i < 8; ++i) rows[i] = static_cast<std::uint8_t>(c.values[i] & 0xFF);
    d.SetFillPattern(rows, NUMBER("FILL_PATTERN", "col"));
  };
  t[RowOf("GET_IMAGE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.GetImage(VALUE("GET_IMAGE", "x0"), VALUE("GET_IMAGE", "y0"), VALUE("GET_IMAGE", "x1"),
               VALUE("GET_IMAGE", "y1"));
  };
  t[RowOf("PUT_IMAGE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.PutImage(VALUE("PUT_IMAGE", "x"), VALUE("PUT_IMAGE", "y"), NUMBER("PUT_IMAGE", "mode"));
  };
  t[RowOf("LOAD_ICON")] = [](Drawing& d, const Command& c, std::string_view text) {
    d.LoadIcon(VALUE("LOAD_ICON", "x"), VALUE("LOAD_ICON", "y"), NUMBER("LOAD_ICON", "mode"),
               NUMBER("LOAD_ICON", "clipboard") == 1, text);
  };
  t[RowOf("COPY_REGION")] = [](Drawing& d, const Command& c, std::string_view) {
    CopyRegion(d.screen(), VALUE("COPY_REGION", "x0"), VALUE("COPY_REGION", "y0"),
               VALUE("COPY_REGION", "x1"), VALUE("COPY_REGION", "y1"),
               VALUE("COPY_REGION", "dest_line"));
  };
  t[RowOf("BUTTON_STYLE")] = [](Drawing& d, const Command& c, std::string_view) {
    d.SetButtonStyle(
        ButtonStyleOf(NUMBER("BUTTON_STYLE", "wid"), NUMBER("BUTTON_STYLE", "hgt"),
                      NUMBER("BUTTON_STYLE", "orient"), NUMBER("BUTTON_STYLE", "flags"),
                      NUMBER("BUTTON_STYLE", "bevsize"), NUMBER("BUTTON_STYLE", "dfore"),
                      NUMBER("BUTTON_STYLE", "dback"), NUMBER("BUTTON_STYLE", "bright"),
                      NUMBER("BUTTON_STYLE", "dark"), NUMBER("BUTTON_STYLE", "surface"),
                      NUMBER("BUTTON_STYLE", "flags2"), NUMBER("BUTTON_STYLE", "uline_col"),
                      NUMBER("BUTTON_STYLE", "corner_col")));
  };
  t[RowOf("BUTTON")] = [](Drawing& d, const Command& c, std::string_view text) {
    Button b;
    b.x0 = VALUE("BUTTON", "x0");
    b.y0 = VALUE("BUTTON", "y0");
    b.x1 = VALUE("BUTTON", "x1");
    b.y1 = VALUE("BUTTON", "y1");
    b.hotkey = VALUE("BUTTON", "hotkey");
    b.selected = (NUMBER("BUTTON", "flags") & 1) != 0;
    d.DrawButton(b, text);
  };
  t[RowOf("READ_SCENE")] = [](Drawing& d, const Command&, std::string_view text) {
    d.ReadScene(text);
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
  t[RowOf("NO_MORE")] = [](Drawing& d, const Command&, std::string_view) { d.NoMore(); };
  return t;
}();

#undef VALUE
#undef NUMBER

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
