// Buttons: the face, its frames (sunken edge, chisel, bevel, recess), the
// copy to the clipboard, the label with its shadow and hot key, and the
// inversion of a button drawn selected.
#include "ripdraw/buttons.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "ripdraw/bitmap_font.h"
#include "ripdraw/stroke_font.h"

namespace ripdraw {
namespace {

constexpr std::uint8_t kBlack = 0;
// A ring past the screen on every side is drawn no more: a bevel or an
// offset of any size costs no more than the screen.
constexpr int kFarthest = kWidth + kHeight;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Clipped drawing in view coordinates, always copied.
class Paint {
 public:
  explicit Paint(Screen& screen) : screen_(screen) {}

  void Row(int x0, int x1, int y, std::uint8_t c) {
    const Rect& clip = screen_.clip();
    y += screen_.origin_y();
    if (y < clip.top || y > clip.bottom) return;
    x0 = std::max(x0 + screen_.origin_x(), clip.left);
    x1 = std::min(x1 + screen_.origin_x(), clip.right);
    for (int x = x0; x <= x1; ++x) screen_.Pixel(x, y) = c;
  }
  void Column(int x, int y0, int y1, std::uint8_t c) {
    const Rect& clip = screen_.clip();
    x += screen_.origin_x();
    if (x < clip.left || x > clip.right) return;
    y0 = std::max(y0 + screen_.origin_y(), clip.top);
    y1 = std::min(y1 + screen_.origin_y(), clip.bottom);
    for (int y = y0; y <= y1; ++y) screen_.Pixel(x, y) = c;
  }
  void Fill(int x0, int y0, int x1, int y1, std::uint8_t c) {
    for (int y = std::max(y0, screen_.clip().top - screen_.origin_y());
         y <= std::min(y1, screen_.clip().bottom - screen_.origin_y()); ++y)
      Row(x0, x1, y, c);
  }
  void Invert(int x0, int y0, int x1, int y1) {
    const Rect r = Screen::Clipped({x0 + screen_.origin_x(), y0 + screen_.origin_y(),
                                    x1 + screen_.origin_x(), y1 + screen_.origin_y()},
                                   screen_.clip());
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) screen_.Pixel(x, y) ^= 15;
  }

  // The frame of the rectangle (l, t)-(r, b), both corners inside it:
  // its top and left in `top_left`, its bottom and right in
  // `bottom_right`, its four corners in `corner`.
  void Frame(int l, int t, int r, int b, std::uint8_t top_left, std::uint8_t bottom_right,
             std::uint8_t corner) {
    if (l > r || t > b) return;
    Row(l + 1, r - 1, t, top_left);
    Column(l, t + 1, b - 1, top_left);
    Row(l + 1, r - 1, b, bottom_right);
    Column(r, t + 1, b - 1, bottom_right);
    for (const int x : {l, r})
      for (const int y : {t, b}) Row(x, x, y, corner);
  }

 private:
  Screen& screen_;
};

// The face's rectangle, half-open.
struct Box {
  int x0, y0, x1, y1;
};

// The ring `d` pixels outside the face.
void Ring(Paint& paint, const Box& f, int d, std::uint8_t top_left, std::uint8_t bottom_right,
          std::uint8_t corner) {
  paint.Frame(f.x0 - d, f.y0 - d, f.x1 - 1 + d, f.y1 - 1 + d, top_left, bottom_right, corner);
}

// A groove cut into the face: a sunken frame with a raised one inside it,
// one pixel apart.
void Chisel(Paint& paint, const Box& f, const ButtonStyle& s) {
  const ChiselInset in = ChiselInsetFor(f.y1 - f.y0);
  const int l = f.x0 + in.x, t = f.y0 + in.y, r = f.x1 - 1 - in.x, b = f.y1 - 1 - in.y;
  if (r - l < 3 || b - t < 3) return;
  paint.Row(l, r, t, s.dark);
  paint.Column(l, t, b, s.dark);
  paint.Row(l + 2, r - 1, b - 1, s.dark);
  paint.Column(r - 1, t + 2, b - 1, s.dark);
  paint.Row(l + 1, r, t + 1, s.bright);
  paint.Column(l + 1, t + 1, b, s.bright);
  paint.Row(l + 1, r, b, s.bright);
  paint.Column(r, t + 1, b, s.bright);
}

// What places a label, in pixels: from where its text is drawn down to
// the capitals' top, the capitals' rows, the font's descender, and how far
// the label's own glyphs reach above and below the baseline.
struct LabelFont {
  int cap_offset = 0;  // the capitals' top below the y the text is drawn at
  int cap_rows = 7;    // rows from the capitals' top to the baseline, both in
  int descender = 0;   // rows the font's descenders reach below the baseline
  int ink_above = 7;   // the label's ink above the baseline, in rows with it
  int ink_below = 0;   // and below it
};

// The capitals' height that the terminal centred a label's by, in font
// units, for the stroke fonts 1-10; 0 where the screens showed none, and
// the font's own capital H serves.
constexpr std::array<int, kStrokeFonts> kLabelCapUnits = {21, 6, 0, 0, 0, 0, 24, 25, 0, 0};

int MaxY(const StrokeFont::Glyph& g) {
  int most = 0;
  for (const Stroke& s : g.strokes) most = std::max<int>(most, s.y);
  return most;
}
int MinY(const StrokeFont::Glyph& g) {
  int least = 0;
  for (const Stroke& s : g.strokes) least = std::min<int>(least, s.y);
  return least;
}

LabelFont MeasureLabel(GraphicsText& text, std::string_view label) {
  LabelFont m;
  const FontStyle& style = text.style();
  if (style.font == 0) {
    const int size = std::max(style.size, 1);
    m.cap_rows = 7 * size;
    m.descender = size;
    m.ink_above = 7 * size;
    // The glyphs' bottom row is their descenders'.
    bool descends = false;
    for (const char c : label) descends = descends || kFont8x8[static_cast<unsigned char>(c)][7];
    m.ink_below = descends ? size : 0;
    return m;
  }
  const int height = text.Height();
  const StrokeFont* font = text.StrokeInUse();
  if (font == nullptr) {  // the substitute: the bitmap font stretched
    m.cap_rows = std::max(1, height * 7 / 8);
    m.ink_above = m.cap_rows;
    return m;
  }
  const StrokeScale scale = StrokeScaleOf(style.size);
  int cap = kLabelCapUnits[static_cast<std::size_t>(style.font - 1)];
  if (cap == 0) cap = MaxY(font->glyph('H'));
  m.cap_offset = height - scale(cap);
  m.cap_rows = scale(cap) + 1;
  m.descender = scale(-font->descender());
  int top = 0, bottom = 0;
  for (const char c : label) {
    const StrokeFont::Glyph g = font->glyph(static_cast<unsigned char>(c));
    top = std::max(top, MaxY(g));
    bottom = std::min(bottom, MinY(g));
  }
  m.ink_above = scale(top);
  m.ink_below = scale(top - bottom) - scale(top);
  return m;
}

// The label's text at (x, y) in `colour`, through the graphics' text.
void Write(ButtonTarget& t, int x, int y, std::string_view s, std::uint8_t colour) {
  t.screen.color = colour;
  t.text.Draw(t.canvas, x, y, s);
}

// Where the hot key stands in the label: the first of its letter, in
// either case; npos when it is not there.
std::size_t HotkeyAt(std::string_view label, int hotkey) {
  if (hotkey <= 0 || hotkey >= 255) return std::string_view::npos;
  const auto lower = [](int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  for (std::size_t i = 0; i < label.size(); ++i)
    if (lower(static_cast<unsigned char>(label[i])) == lower(hotkey)) return i;
  return std::string_view::npos;
}

void DrawLabel(ButtonTarget& t, const ButtonStyle& s, const Button& b, Box f) {
  const std::string_view label = b.label;
  if (label.empty()) return;
  // Rows and columns the frames take outside the face.
  const int around = ((s.flags & ButtonFlag::kBevel) != 0 ? std::max(s.bevel, 1) : 0) +
                     ((s.flags & ButtonFlag::kRecessed) != 0 ? 2 : 0);
  // A button that meets the clipboard centres its label on a face as much
  // taller as its bevel is thick.
  if ((s.flags & (ButtonFlag::kClipboard | ButtonFlag::kAutoStamp)) != 0 &&
      (s.flags & ButtonFlag::kBevel) != 0)
    f.y1 += std::max(s.bevel, 1);
  const LabelFont m = MeasureLabel(t.text, label);
  const bool adjust = (s.flags & ButtonFlag::kAdjustVertical) != 0;
  const int width = t.text.Width(label);
  int x = FloorDiv(f.x0 + f.x1 - width, 2);
  int y = 0;
  // The baseline of a label beside the face: below the face's middle by
  // half the label's ink.
  const auto beside = [&] {
    const int middle = FloorDiv(f.y0 + f.y1, 2);
    const int baseline = adjust ? middle + (m.ink_above + 1) / 2 - 1 - (m.ink_below > 0 ? 1 : 0)
                                : middle + (m.ink_above + m.ink_below + 1) / 2;
    return baseline - (m.cap_offset + m.cap_rows - 1);
  };
  switch (s.place) {
    case LabelPlace::kAbove:
      y = f.y0 - around - 7 - (m.cap_offset + m.cap_rows - 1);
      break;
    case LabelPlace::kBelow:
      y = f.y1 + around + 1 - m.cap_offset;
      break;
    case LabelPlace::kLeft:
      x = f.x0 - around - 8 - width;
      y = beside();
      break;
    case LabelPlace::kRight:
      x = f.x1 + around + 7;
      y = beside();
      break;
    case LabelPlace::kCentre:
      if ((s.flags2 & ButtonFlag2::kLeftJustify) != 0)
        x = f.x0 + 7;
      else if ((s.flags2 & ButtonFlag2::kRightJustify) != 0)
        x = f.x1 - 7 - width;
      // Centred by its capitals, or with the descenders below them too.
      y = f.y0 + FloorDiv(f.y1 - f.y0 - m.cap_rows - (adjust ? m.descender : 0), 2) - m.cap_offset;
      break;
  }
  const bool shadow = (s.flags & ButtonFlag::kDropShadow) != 0;
  if (shadow) Write(t, x + 1, y + 1, label, s.shadow);
  Write(t, x, y, label, s.label);
  const std::size_t at = HotkeyAt(label, b.hotkey);
  const bool underline = (s.flags & ButtonFlag::kUnderlineHotkey) != 0;
  const bool highlight = (s.flags2 & ButtonFlag2::kHighlightHotkey) != 0;
  if (at == std::string_view::npos || (!underline && !highlight)) return;
  // The glyphs before it, each advanced by its own scaled width.
  int hx = x;
  for (std::size_t i = 0; i < at; ++i) hx += t.text.Width(label.substr(i, 1));
  const std::string_view key = label.substr(at, 1);
  if (highlight) Write(t, hx, y, key, s.hotkey_colour);
  if (underline) {
    Paint paint(t.screen);
    const int row = y + m.cap_offset + m.cap_rows - 1 + 3;  // three below the baseline
    const int end = hx + t.text.Width(key) - 2;
    if (shadow) paint.Row(hx + 1, end + 1, row + 1, s.shadow);
    paint.Row(hx, end, row, s.hotkey_colour);
  }
}

}  // namespace

ButtonStyle ButtonStyleOf(std::uint64_t wid, std::uint64_t hgt, std::uint64_t orient,
                          std::uint64_t flags, std::uint64_t bevsize, std::uint64_t dfore,
                          std::uint64_t dback, std::uint64_t bright, std::uint64_t dark,
                          std::uint64_t surface, std::uint64_t flags2, std::uint64_t uline_col,
                          std::uint64_t corner_col) {
  const auto colour = [](std::uint64_t v) { return static_cast<std::uint8_t>(v & 15); };
  ButtonStyle s;
  s.width = static_cast<int>(std::min<std::uint64_t>(wid, kFarthest));
  s.height = static_cast<int>(std::min<std::uint64_t>(hgt, kFarthest));
  s.place = orient <= 4 ? static_cast<LabelPlace>(orient) : LabelPlace::kCentre;
  s.flags = static_cast<std::uint32_t>(flags);
  s.bevel = static_cast<int>(std::min<std::uint64_t>(bevsize, kFarthest));
  s.label = colour(dfore);
  s.shadow = colour(dback);
  s.bright = colour(bright);
  s.dark = colour(dark);
  s.surface = colour(surface);
  s.flags2 = static_cast<std::uint32_t>(flags2);
  s.hotkey_colour = colour(uline_col);
  s.corner = colour(corner_col);
  return s;
}

ButtonText SplitButtonText(std::string_view text) {
  ButtonText t;
  const std::size_t first = text.find("<>");
  t.icon = text.substr(0, first);
  if (first == std::string_view::npos) return t;
  const std::string_view rest = text.substr(first + 2);
  t.label = rest.substr(0, rest.find("<>"));
  return t;
}

ChiselInset ChiselInsetFor(int height) {
  struct Step {
    int below;  // heights under this
    ChiselInset inset;
  };
  static constexpr std::array<Step, 8> kSteps = {{{12, {1, 1}},
                                                  {25, {3, 2}},
                                                  {40, {4, 3}},
                                                  {75, {6, 5}},
                                                  {150, {7, 5}},
                                                  {200, {8, 6}},
                                                  {250, {10, 7}},
                                                  {300, {11, 8}}}};
  for (const Step& step : kSteps)
    if (height < step.below) return step.inset;
  return {13, 9};
}

void DrawButton(ButtonTarget& t, const ButtonStyle& s, const Button& b, const Image* icon) {
  const Image* face = nullptr;
  Box f{std::min(b.x0, b.x1), std::min(b.y0, b.y1), std::max(b.x0, b.x1), std::max(b.y0, b.y1)};
  if ((s.flags & ButtonFlag::kIcon) != 0) {
    if (icon == nullptr || icon->empty()) return;
    face = icon;
  } else if ((s.flags & ButtonFlag::kClipboard) != 0) {
    if (t.clipboard.empty()) return;
    face = &t.clipboard;
  } else if ((s.flags & ButtonFlag::kPlain) == 0) {
    return;  // no face: nothing shows
  }
  if (face != nullptr) {
    f = {b.x0, b.y0, b.x0 + face->width, b.y0 + face->height};
  } else if (s.width != 0 || s.height != 0) {
    f = {b.x0, b.y0, b.x0 + s.width, b.y0 + s.height};
  }
  const std::uint8_t colour = t.screen.color;
  const WriteMode mode = t.screen.write_mode;
  t.screen.write_mode = WriteMode::kCopy;
  Paint paint(t.screen);
  if (face != nullptr) {
    // A copy: the clipboard may be the face and be replaced below.
    const Image shown = *face;
    PutImage(t.screen, shown, f.x0, f.y0, PutMode::kCopy);
  } else {
    paint.Fill(f.x0, f.y0, f.x1 - 1, f.y1 - 1, s.surface);
  }
  if ((s.flags & ButtonFlag::kSunken) != 0) Ring(paint, f, 0, s.dark, s.bright, s.corner);
  if ((s.flags & ButtonFlag::kChisel) != 0) Chisel(paint, f, s);
  const int bevel = (s.flags & ButtonFlag::kBevel) != 0 ? std::max(s.bevel, 1) : 0;
  for (int d = 1; d <= std::min(bevel, kFarthest); ++d)
    Ring(paint, f, d, s.bright, s.dark, s.corner);
  if ((s.flags & ButtonFlag::kRecessed) != 0) {
    Ring(paint, f, bevel + 1, kBlack, kBlack, kBlack);
    Ring(paint, f, bevel + 2, s.dark, s.bright, s.corner);
  }
  if ((s.flags & ButtonFlag::kAutoStamp) != 0)
    t.clipboard =
        GetImage(t.screen, f.x0 - bevel, f.y0 - bevel, f.x1 - 1 + bevel, f.y1 - 1 + bevel);
  DrawLabel(t, s, b, f);
  if (b.selected) paint.Invert(f.x0 - bevel, f.y0 - bevel, f.x1 - 1 + bevel, f.y1 - 1 + bevel);
  t.screen.color = colour;
  t.screen.write_mode = mode;
}

}  // namespace ripdraw
