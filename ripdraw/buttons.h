// Buttons as the terminal drew them: BUTTON_STYLE's look and BUTTON's
// place, face and label. A button is the half-open rectangle [x0, x1) x
// [y0, y1) of its face (a surface of one colour, an icon, or the
// clipboard's image); its bevel, recess and shadows lie outside it, its
// sunken edge and chisel inside. Nothing of a button's click (inverting,
// exploding, sending its host command) shows on a still screen, so only
// what a button looks like before it is touched is drawn here.
#pragma once

#include <cstdint>
#include <string_view>

#include "ripdraw/images.h"
#include "ripdraw/screen.h"
#include "ripdraw/text.h"
#include "ripdraw/text_canvas.h"

namespace ripdraw {

// BUTTON_STYLE's flags, and those of its second set.
struct ButtonFlag {
  static constexpr std::uint32_t kClipboard = 1;  // the face is the clipboard's image
  static constexpr std::uint32_t kChisel = 8;
  static constexpr std::uint32_t kRecessed = 16;
  static constexpr std::uint32_t kDropShadow = 32;  // the label's shadow
  static constexpr std::uint32_t kAutoStamp = 64;   // the button copied to the clipboard
  static constexpr std::uint32_t kIcon = 128;       // the face is an icon
  static constexpr std::uint32_t kPlain = 256;      // the face is a surface
  static constexpr std::uint32_t kBevel = 512;
  static constexpr std::uint32_t kUnderlineHotkey = 2048;
  static constexpr std::uint32_t kAdjustVertical = 8192;
  static constexpr std::uint32_t kSunken = 32768;
};
struct ButtonFlag2 {
  static constexpr std::uint32_t kHighlightHotkey = 2;
  static constexpr std::uint32_t kLeftJustify = 8;
  static constexpr std::uint32_t kRightJustify = 16;
};

// Where the label stands: BUTTON_STYLE's orientation.
enum class LabelPlace : std::uint8_t { kAbove, kLeft, kCentre, kRight, kBelow };

// BUTTON_STYLE's numbers, colours as palette indices 0-15.
struct ButtonStyle {
  int width = 0, height = 0;  // a fixed size when either is not 0
  LabelPlace place = LabelPlace::kCentre;
  std::uint32_t flags = 0;
  int bevel = 0;  // the bevel's thickness; 0 draws one pixel, as 1 does
  std::uint8_t label = 15, shadow = 0, bright = 15, dark = 8, surface = 7;
  std::uint32_t flags2 = 0;
  std::uint8_t hotkey_colour = 15, corner = 7;
};

// The style of BUTTON_STYLE's values, as the reading gives them.
ButtonStyle ButtonStyleOf(std::uint64_t wid, std::uint64_t hgt, std::uint64_t orient,
                          std::uint64_t flags, std::uint64_t bevsize, std::uint64_t dfore,
                          std::uint64_t dback, std::uint64_t bright, std::uint64_t dark,
                          std::uint64_t surface, std::uint64_t flags2, std::uint64_t uline_col,
                          std::uint64_t corner_col);

// BUTTON's text: up to three blocks split by "<>", the icon's name, the
// label and the host command.
struct ButtonText {
  std::string_view icon, label;
};
ButtonText SplitButtonText(std::string_view text);

// One BUTTON, in view coordinates.
struct Button {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int hotkey = 0;         // a character code; 0 and 255 name no character
  bool selected = false;  // drawn already selected: inverted
  std::string_view label;
};

// What a button is drawn on and with: the screen, the graphics' text in
// its current font (the label's), the canvas text is drawn through, and
// the clipboard a button may show or be copied to.
struct ButtonTarget {
  Screen& screen;
  GraphicsText& text;
  TextCanvas& canvas;
  Image& clipboard;
};

// Draws `button` in `style`. `icon` is the icon an icon button shows, or
// nullptr; a button with no face (neither plain, nor an icon had, nor a
// clipboard one with an image on the clipboard) draws nothing. The
// drawing colour and write mode are left as they were.
void DrawButton(ButtonTarget& target, const ButtonStyle& style, const Button& button,
                const Image* icon);

// The insets of a chisel's groove from the face's edges, by the face's
// height, as the terminal's table gave them.
struct ChiselInset {
  int x, y;
};
ChiselInset ChiselInsetFor(int height);

}  // namespace ripdraw
