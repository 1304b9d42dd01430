// The text window: where the raw text between command lines goes, as on a
// terminal, in one of five fonts of fixed cells over the graphics. It
// keeps a cursor, wraps and scrolls, and follows the control bytes and the
// ANSI sequences that scripts send: colours (SGR), cursor moves, erasing,
// and ANSI music, which draws nothing. TEXT_WINDOW, GOTOXY, HOME,
// ERASE_EOL and ERASE_WINDOW set it, RESET_WINDOWS restores it.
//
// Raw text is kept in the window's cells and drawn on the screen at
// Flush, which the drawing calls before anything else draws: however many
// lines scroll by in between, the screen moves once and each cell is drawn
// once, so that a flood of text costs no more than a screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ripdraw/text_canvas.h"

namespace ripdraw {

class TextWindow {
 public:
  explicit TextWindow(TextCanvas& canvas) : canvas_(canvas) { Reset(); }

  // RESET_WINDOWS: the whole screen in the 8 x 8 font, wrapping, the
  // cursor at its top left, the colours and the ANSI reading as at first.
  void Reset();
  // TEXT_WINDOW: cells x0-x1 by y0-y1 (inclusive) of font `size` (0-4),
  // wrapping at the right edge when `wrap` is 1 (else the text beyond it
  // is dropped); the cursor at its top left. All four zero hides it: raw
  // text then draws nothing.
  void Define(int x0, int y0, int x1, int y1, int wrap, int size);
  // GOTOXY, HOME: the cursor to a cell of the window, counted from 0.
  void GoTo(int column, int row);
  void Home() { GoTo(0, 0); }
  // ERASE_EOL: from the cursor to the window's right edge; ERASE_WINDOW:
  // the whole window, the cursor to its top left. Both to colour 0, the
  // graphics' background.
  void EraseToEnd();
  void Erase();
  // Raw text, in pieces as the script holds it, into the cells.
  void Write(std::string_view bytes);
  // Draws what raw text put in the cells since the last time.
  void Flush();

  int column() const { return column_; }
  int row() const { return row_; }
  bool hidden() const { return hidden_; }

 private:
  enum class State : std::uint8_t { kText, kEscape, kSequence, kMusic, kEnded };

  // A cell as raw text left it: a glyph in its colours, new since the
  // screen was drawn when its stamp is the window's.
  struct Cell {
    unsigned char code = ' ';
    std::uint8_t fore = 0, back = 0;
    std::uint32_t stamp = 0;
  };
  static constexpr int kMostCells = 91 * 43;  // the 7 x 8 font's screen

  void Byte(unsigned char byte);
  void Sequence(unsigned char final);
  void Colors();
  void Glyph(unsigned char code);
  void NewLine();
  // Cells `from`-`to` of row `row` cleared to `color`.
  void Clear(int row, int from, int to, std::uint8_t color);
  void ClearAll(std::uint8_t color);
  void Set(int row, int column, unsigned char code, std::uint8_t fore, std::uint8_t back);
  Cell& At(int row, int column);
  TextRect Cells(int row0, int column0, int row1, int column1) const;
  int columns() const { return x1_ - x0_ + 1; }
  int rows() const { return y1_ - y0_ + 1; }

  TextCanvas& canvas_;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // in cells of the font
  int size_ = 0;
  bool wrap_ = true;
  bool hidden_ = false;
  int column_ = 0, row_ = 0;
  int saved_column_ = 0, saved_row_ = 0;
  std::uint8_t fore_ = 7, back_ = 0;
  bool bold_ = false;

  std::array<Cell, kMostCells> cells_{};  // row after row, the top one at top_
  int top_ = 0;
  std::uint32_t stamp_ = 1;
  int cleared_ = -1;  // the colour the whole window was cleared to since, if it was
  int scrolled_ = 0;  // lines scrolled by since then, at most rows()
  bool pending_ = false;

  State state_ = State::kText;
  static constexpr int kMostParams = 16;
  std::array<int, kMostParams> params_{};
  int param_count_ = 0;
  bool private_ = false;
};

}  // namespace ripdraw
