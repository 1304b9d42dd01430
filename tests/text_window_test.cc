// The text window: raw text in its cells and fonts, the cursor's moves by
// control bytes and ANSI sequences, wrapping, scrolling, colours, erasing,
// ANSI music, the end of text at Ctrl-Z, and the commands that set it.
#include "ripdraw/text_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ripdraw/window_font.h"
#include "text_doubles.h"

namespace ripdraw {
namespace {

using text_doubles::Screen;

// The cell at pixel (x, y) as the glyph `code` of font `size` would light
// it: '#' for the glyph's pixels, '.' for the others.
std::string CellOf(int size, unsigned char code) {
  const CellFont cell = kCellFonts[static_cast<std::size_t>(size)];
  const CellGlyph glyph = WindowGlyph(size, code);
  std::string out;
  for (int r = 0; r < cell.height; ++r) {
    for (int k = 0; k < cell.width; ++k)
      out += ((glyph[static_cast<std::size_t>(r)] << k) & 0x8000) != 0 ? '#' : '.';
    out += '\n';
  }
  return out;
}

// What the screen shows in the cell at pixel (x, y) of font `size`, lit
// where it is colour `c`.
std::string Cell(const Screen& screen, int size, int x, int y, std::uint8_t c) {
  const CellFont cell = kCellFonts[static_cast<std::size_t>(size)];
  return screen.Rows(x, y, x + cell.width - 1, y + cell.height - 1, c);
}

struct Window {
  Screen screen;
  TextWindow window{screen};
  // Raw text, and the screen drawn as before the next command.
  void Write(std::string_view text) {
    window.Write(text);
    window.Flush();
  }
};

TEST(TextWindow, GlyphsStandInTheCellsOfEachFont) {
  for (int size = 0; size < kWindowFonts; ++size) {
    Window w;
    w.window.Define(2, 3, 20, 9, 1, size);
    w.Write("Ab");
    const CellFont cell = kCellFonts[static_cast<std::size_t>(size)];
    EXPECT_EQ(Cell(w.screen, size, 2 * cell.width, 3 * cell.height, 7), CellOf(size, 'A')) << size;
    EXPECT_EQ(Cell(w.screen, size, 3 * cell.width, 3 * cell.height, 7), CellOf(size, 'b')) << size;
    EXPECT_EQ(w.screen.Count(7), std::ranges::count(CellOf(size, 'A') + CellOf(size, 'b'), '#'));
  }
}

TEST(TextWindow, TheSheetsMissingCodesComeFromTheBitmapFonts) {
  // Code 0xDB is a full block in both bitmap fonts: the whole cell, its
  // rightmost column dropped for 7 wide, doubled for 16.
  for (int size = 0; size < kWindowFonts; ++size) {
    const CellFont cell = kCellFonts[static_cast<std::size_t>(size)];
    std::string full;
    for (int r = 0; r < cell.height; ++r)
      full += std::string(static_cast<std::size_t>(cell.width), '#') + "\n";
    EXPECT_EQ(CellOf(size, 0xDB), full) << size;
  }
  EXPECT_EQ(CellOf(0, 0xFF), CellOf(0, ' '));
}

// The cursor after each text, in a window of 10 x 3 cells.
TEST(TextWindow, ControlBytesAndSequencesMoveTheCursor) {
  struct Case {
    std::string text;
    int column, row;
  };
  const Case cases[] = {
      {"abc", 3, 0},
      {"abc\r", 0, 0},
      {"abc\n", 3, 1},
      {"abc\r\n", 0, 1},
      {"ab\b", 1, 0},
      {"\b\b", 0, 0},
      {"\tx", 9, 0},
      {"a\t\t\t", 9, 0},
      {"\x1b[2;4H", 3, 1},
      {"\x1b[H", 0, 0},
      {"\x1b[9;99f", 9, 2},
      {"abcd\x1b[2D", 2, 0},
      {"\x1b[5C", 5, 0},
      {"\x1b[20C", 9, 0},
      {"\n\n\x1b[A", 0, 1},
      {"\x1b[B\x1b[B\x1b[B", 0, 2},
      {"ab\x1b[s\r\n\x1b[u", 2, 0},
      {"\x1b[0;1;37mab", 2, 0},
      {"\x1b[!ab", 2, 0},
      {"\x1b[1!\x1b[2!", 0, 0},
      {"\x1bXab", 2, 0},
      {"\x1b[MFT120cde\x0e!", 1, 0},
      {"\x07\x01\x7f"
       "a",
       1, 0},
      {"abcdefghij", 0, 1},
      {"\x0c", 0, 0},
  };
  for (const Case& c : cases) {
    Window w;
    w.window.Define(5, 5, 14, 7, 1, 0);
    w.Write(c.text);
    EXPECT_EQ(std::pair(w.window.column(), w.window.row()), std::pair(c.column, c.row))
        << testing::PrintToString(c.text);
  }
}

TEST(TextWindow, TextWrapsAtOnceAtTheRightEdgeOrIsDropped) {
  Window w;
  w.window.Define(0, 0, 3, 1, 1, 0);
  w.Write("abcde");
  EXPECT_EQ(Cell(w.screen, 0, 0, 8, 7), CellOf(0, 'e'));
  EXPECT_EQ(Cell(w.screen, 0, 24, 0, 7), CellOf(0, 'd'));
  EXPECT_EQ(std::pair(w.window.column(), w.window.row()), std::pair(1, 1));

  Window clipped;
  clipped.window.Define(0, 0, 3, 1, 0, 0);
  clipped.Write("abcde\rf");
  EXPECT_EQ(Cell(clipped.screen, 0, 0, 0, 7), CellOf(0, 'f'));
  EXPECT_EQ(Cell(clipped.screen, 0, 24, 0, 7), CellOf(0, 'd'));
  EXPECT_EQ(
      clipped.screen.Count(7),
      std::ranges::count(CellOf(0, 'f') + CellOf(0, 'b') + CellOf(0, 'c') + CellOf(0, 'd'), '#'));
}

TEST(TextWindow, AFullWindowScrollsUpALine) {
  Window w;
  w.screen.Fill({0, 0, 639, 349}, 9);
  w.window.Define(1, 1, 4, 2, 1, 2);  // 8 x 14 cells: pixels 8-39 by 14-41
  w.Write("a\r\nb\r\nc\x1b[44m\r\n");
  EXPECT_EQ(Cell(w.screen, 2, 8, 14, 7), CellOf(2, 'c'));
  EXPECT_EQ(w.screen.Rows(8, 28, 39, 41, 1), w.screen.Rows(8, 28, 39, 41, w.screen.at(8, 28)));
  EXPECT_EQ(w.screen.at(8, 28), 1);  // the new line in the background colour
  EXPECT_EQ(w.screen.at(7, 14), 9);  // outside the window, untouched
  EXPECT_EQ(w.screen.at(40, 20), 9);
  EXPECT_EQ(w.screen.at(8, 42), 9);
}

// SGR's colours as the PC's palette indices, bold adding 8.
TEST(TextWindow, ColorsFollowSgr) {
  struct Case {
    std::string text;
    std::uint8_t fore, back;
  };
  const Case cases[] = {
      {"", 7, 0},
      {"\x1b[1;37m", 15, 0},
      {"\x1b[0;30m", 0, 0},
      {"\x1b[31m", 4, 0},
      {"\x1b[33;44m", 6, 1},
      {"\x1b[1;34;47m", 9, 7},
      {"\x1b[1;36m\x1b[0m", 7, 0},
      {"\x1b[1;36m\x1b[m", 7, 0},
      {"\x1b[1;32m\x1b[22m", 2, 0},
      {"\x1b[5;35;46m", 5, 3},
      {"\x1b[31;42m\x1b[39;49m", 7, 0},
  };
  for (const Case& c : cases) {
    Window w;
    w.Write(c.text + "\xdb ");
    EXPECT_EQ(w.screen.at(0, 0), c.fore) << testing::PrintToString(c.text);
    EXPECT_EQ(w.screen.at(8, 0), c.back) << testing::PrintToString(c.text);
  }
}

TEST(TextWindow, ErasingClearsToItsColor) {
  struct Case {
    std::string text;
    bool erase_eol, erase_window;
    std::uint8_t left, right, below;  // pixels (0,0), (16,0), (0,8)
  };
  const Case cases[] = {
      {"\xdb\xdb\xdb\r\n\xdb\x1b[A\x1b[C\x1b[K", false, false, 15, 4, 15},
      {"\xdb\xdb\xdb\r\n\xdb\x1b[A\x1b[1K", false, false, 4, 15, 15},
      {"\xdb\xdb\xdb\r\n\xdb\x1b[A\x1b[2K", false, false, 4, 4, 15},
      {"\xdb\xdb\xdb\r\n\xdb\x1b[2J", false, false, 4, 4, 4},
      {"\xdb\xdb\xdb\r\n\xdb\x0c", false, false, 0, 0, 0},
      {"\xdb\xdb\xdb\r\n\xdb\x1b[A\x1b[C", true, false, 15, 0, 15},
      {"\xdb\xdb\xdb\r\n\xdb", false, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Window w;
    w.window.Define(0, 0, 9, 4, 1, 0);
    w.Write("\x1b[1;37;41m" + c.text);
    if (c.erase_eol) w.window.EraseToEnd();
    if (c.erase_window) w.window.Erase();
    EXPECT_EQ(w.screen.at(0, 0), c.left) << testing::PrintToString(c.text);
    EXPECT_EQ(w.screen.at(16, 0), c.right) << testing::PrintToString(c.text);
    EXPECT_EQ(w.screen.at(0, 8), c.below) << testing::PrintToString(c.text);
    EXPECT_EQ(w.screen.at(80, 0), 0);  // never past the window
  }
  Window w;
  w.Write("abc");
  w.window.Erase();
  EXPECT_EQ(std::pair(w.window.column(), w.window.row()), std::pair(0, 0));
}

// ANSI music to Ctrl-N and RIPscrip's own sequences draw nothing; Ctrl-Z
// ends the text for good, so that what a file keeps after it (a SAUCE
// record) is not drawn.
TEST(TextWindow, MusicAndWhatFollowsCtrlZDrawNothing) {
  Window w;
  w.Write("\x1b[MFT160L8O3cde4.dc4\x0e\x1b[!\x1b[0!");
  EXPECT_EQ(w.screen.Count(0), text_doubles::kWidth * text_doubles::kHeight);
  w.Write(
      "A\x1a"
      "SAUCE00 Title");
  w.window.Reset();
  w.Write("B");
  EXPECT_EQ(Cell(w.screen, 0, 0, 0, 7), CellOf(0, 'A'));
  EXPECT_EQ(w.screen.Count(7), std::ranges::count(CellOf(0, 'A'), '#'));
}

TEST(TextWindow, AWindowOfFourZerosIsHidden) {
  for (const auto& [wrap, size] : {std::pair(0, 0), std::pair(1, 0), std::pair(1, 2)}) {
    Window w;
    w.window.Define(0, 0, 0, 0, wrap, size);
    w.Write("\x1b[1;37;44m@PAUSE@\r\n\x1b[2Jx\x1b[K\x0c");
    w.window.EraseToEnd();
    w.window.Erase();
    EXPECT_TRUE(w.window.hidden());
    EXPECT_EQ(w.screen.Count(0), text_doubles::kWidth * text_doubles::kHeight);
  }
  Window w;
  w.window.Define(0, 0, 0, 0, 0, 0);
  w.window.Reset();
  EXPECT_FALSE(w.window.hidden());
}

TEST(TextWindow, DefiningCutsTheWindowToTheScreen) {
  struct Case {
    int x0, y0, x1, y1, size;
    int x, y;  // the pixel of the bottom right cell's top left
  };
  const Case cases[] = {
      {0, 0, 79, 42, 0, 632, 336},   {70, 40, 200, 100, 0, 632, 336}, {0, 0, 200, 100, 1, 630, 336},
      {0, 0, 200, 100, 2, 632, 336}, {0, 0, 200, 100, 4, 624, 336},   {9, 9, 2, 3, 0, 72, 72},
      {0, 0, 200, 100, 5, 632, 336},
  };
  for (const Case& c : cases) {
    Window w;
    w.window.Define(c.x0, c.y0, c.x1, c.y1, 0, c.size);  // no wrap, which would scroll at once
    w.window.GoTo(500, 500);
    w.Write("\xdb");
    const int size = c.size < kWindowFonts ? c.size : 0;
    const CellFont cell = kCellFonts[static_cast<std::size_t>(size)];
    EXPECT_EQ(w.screen.at(c.x, c.y), 7) << c.x1 << " " << c.size;
    EXPECT_EQ(w.screen.Count(7), cell.width * cell.height) << c.x1 << " " << c.size;
  }
}

TEST(TextWindow, TheTextDoesNotDependOnItsPieces) {
  const std::string text =
      "\x1b[0;30m\x1b[MFp1\x0e\x1b[1;37m   that's it!\x1b[0m\r\n\ttabs\x1b[3;3Hmoved\x1b[K\r\n"
      "a long line that wraps past the edge of the window\r\n\x1b[2A\x1b[31mred\x1a after";
  Window whole;
  whole.window.Define(1, 1, 20, 4, 1, 0);
  whole.Write(text);
  for (const std::size_t piece : {1U, 2U, 3U, 7U}) {
    Window pieces;
    pieces.window.Define(1, 1, 20, 4, 1, 0);
    for (std::size_t at = 0; at < text.size(); at += piece)
      pieces.window.Write(text.substr(at, piece));
    pieces.window.Flush();
    EXPECT_EQ(pieces.screen.pixels, whole.screen.pixels) << piece;
  }
}

// However much scrolls by between two commands, the screen is moved once
// and each cell drawn once, and the picture is the one that drawing each
// byte at once would make.
TEST(TextWindow, AFloodOfTextCostsAScreen) {
  struct Counting final : Screen {
    int scrolls = 0, fills = 0;
    void ScrollUp(const TextRect& area, int rows, std::uint8_t c) override {
      ++scrolls;
      Screen::ScrollUp(area, rows, c);
    }
    void Fill(const TextRect& area, std::uint8_t c) override {
      ++fills;
      Screen::Fill(area, c);
    }
  };
  std::string flood;
  for (int i = 0; i < 20000; ++i)
    flood += "line " + std::to_string(i) + "\x1b[1;3" + std::to_string(i % 8) + "m\r\n";
  flood += "\x1b[2Jafter\r\n\r\nand more";
  for (int i = 0; i < 12; ++i) flood += "\x1b[4" + std::to_string(i % 8) + "mscrolled\r\n";
  Counting counted;
  TextWindow window(counted);
  counted.Fill({0, 0, 639, 349}, 9);
  counted.fills = 0;
  window.Define(2, 2, 30, 9, 1, 0);
  window.Write(flood);
  window.Flush();
  EXPECT_LE(counted.scrolls, 1);
  EXPECT_LE(counted.fills, 1 + 29 * 8);

  // The same text drawn byte by byte and all at once, over graphics.
  const std::string tail = flood.substr(flood.size() - 3000);
  Screen each, once;
  each.Fill({0, 0, 639, 349}, 9);
  once.Fill({0, 0, 639, 349}, 9);
  TextWindow slow(each), fast(once);
  slow.Define(2, 2, 30, 9, 1, 0);
  fast.Define(2, 2, 30, 9, 1, 0);
  for (const char c : tail) {
    slow.Write(std::string_view(&c, 1));
    slow.Flush();
  }
  fast.Write(tail);
  fast.Flush();
  EXPECT_EQ(each.pixels, once.pixels);
}

}  // namespace
}  // namespace ripdraw
