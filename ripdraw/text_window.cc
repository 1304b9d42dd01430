// The text window's cursor, cells and ANSI reading.
#include "ripdraw/text_window.h"

#include <algorithm>
#include <cstddef>

#include "ripdraw/window_font.h"

namespace ripdraw {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kEndOfMusic = 0x0E;  // Ctrl-N
constexpr unsigned char kEndOfText = 0x1A;   // Ctrl-Z, DOS's end of a text file
constexpr int kTab = 8;
constexpr int kMostParam = 9999;

// ANSI's colour order (black, red, green, yellow, blue, magenta, cyan,
// white) as the PC's palette indices.
constexpr std::array<std::uint8_t, 8> kAnsiColors = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void TextWindow::Reset() {
  Define(0, 0, kScreenWidth, kScreenHeight, 1, 0);  // cut to the screen's last cells
  hidden_ = false;
  saved_column_ = saved_row_ = 0;
  fore_ = 7;
  back_ = 0;
  bold_ = false;
  if (state_ != State::kEnded) state_ = State::kText;
}

void TextWindow::Define(int x0, int y0, int x1, int y1, int wrap, int size) {
  Flush();
  hidden_ = x0 == 0 && y0 == 0 && x1 == 0 && y1 == 0;
  size_ = size >= 0 && size < kWindowFonts ? size : 0;
  const CellFont cell = kCellFonts[static_cast<std::size_t>(size_)];
  const int last_column = kScreenWidth / cell.width - 1;
  const int last_row = kScreenHeight / cell.height - 1;
  x0_ = std::clamp(std::min(x0, x1), 0, last_column);
  x1_ = std::clamp(std::max(x0, x1), 0, last_column);
  y0_ = std::clamp(std::min(y0, y1), 0, last_row);
  y1_ = std::clamp(std::max(y0, y1), 0, last_row);
  wrap_ = wrap != 0;
  column_ = row_ = 0;
  top_ = 0;
}

void TextWindow::GoTo(int column, int row) {
  column_ = std::clamp(column, 0, columns() - 1);
  row_ = std::clamp(row, 0, rows() - 1);
}

TextRect TextWindow::Cells(int row0, int column0, int row1, int column1) const {
  const CellFont cell = kCellFonts[static_cast<std::size_t>(size_)];
  return {(x0_ + column0) * cell.width, (y0_ + row0) * cell.height,
          (x0_ + column1 + 1) * cell.width - 1, (y0_ + row1 + 1) * cell.height - 1};
}

TextWindow::Cell& TextWindow::At(int row, int column) {
  const auto ring_row = static_cast<std::size_t>((top_ + row) % rows());
  return cells_[ring_row * static_cast<std::size_t>(columns()) + static_cast<std::size_t>(column)];
}

void TextWindow::Set(int row, int column, unsigned char code, std::uint8_t fore,
                     std::uint8_t back) {
  At(row, column) = {code, fore, back, stamp_};
  pending_ = true;
}

void TextWindow::Clear(int row, int from, int to, std::uint8_t color) {
  if (hidden_) return;
  for (int c = std::max(from, 0); c <= std::min(to, columns() - 1); ++c)
    Set(row, c, ' ', color, color);
}

// What the cells and the scrolling held before is wholly covered: dropped.
void TextWindow::ClearAll(std::uint8_t color) {
  if (hidden_) return;
  if (++stamp_ == 0) {
    for (Cell& cell : cells_) cell.stamp = 0;
    stamp_ = 1;
  }
  cleared_ = color;
  scrolled_ = 0;
  pending_ = true;
}

void TextWindow::EraseToEnd() {
  Clear(row_, column_, columns() - 1, 0);
  Flush();
}

void TextWindow::Erase() {
  ClearAll(0);
  column_ = row_ = 0;
  Flush();
}

void TextWindow::Flush() {
  if (!pending_) return;
  pending_ = false;
  const CellFont cell = kCellFonts[static_cast<std::size_t>(size_)];
  const TextRect window = Cells(0, 0, rows() - 1, columns() - 1);
  if (cleared_ >= 0) canvas_.Fill(window, static_cast<std::uint8_t>(cleared_));
  if (scrolled_ > 0) {
    // Every row scrolled in is cleared in the cells, so what fills the
    // bottom here is drawn over below.
    canvas_.ScrollUp(window, scrolled_ * cell.height, 0);
  }
  cleared_ = -1;
  scrolled_ = 0;
  for (int r = 0; r < rows(); ++r) {
    for (int c = 0; c < columns(); ++c) {
      const Cell& at = At(r, c);
      if (at.stamp != stamp_) continue;
      const TextRect box = Cells(r, c, r, c);
      canvas_.Fill(box, at.back);
      const CellGlyph glyph = WindowGlyph(size_, at.code);
      for (int y = 0; y < cell.height; ++y) {
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        for (int k = 0; k < cell.width; ++k) {
          if (((bits << k) & 0x8000U) != 0) canvas_.Put(box.x0 + k, box.y0 + y, at.fore);
        }
      }
    }
  }
  if (++stamp_ == 0) {
    for (Cell& c : cells_) c.stamp = 0;
    stamp_ = 1;
  }
}

void TextWindow::Write(std::string_view bytes) {
  for (const char c : bytes) {
    if (state_ == State::kEnded) return;
    Byte(static_cast<unsigned char>(c));
  }
}

void TextWindow::NewLine() {
  if (row_ + 1 < rows()) {
    ++row_;
    return;
  }
  if (hidden_) return;
  top_ = (top_ + 1) % rows();
  scrolled_ = std::min(scrolled_ + 1, rows());
  Clear(rows() - 1, 0, columns() - 1, back_);
}

void TextWindow::Glyph(unsigned char code) {
  if (column_ >= columns()) {
    if (!wrap_) return;  // past the right edge, and dropped
    column_ = 0;
    NewLine();
  }
  if (!hidden_) {
    Set(row_, column_, code, static_cast<std::uint8_t>(bold_ ? fore_ | 8U : fore_), back_);
  }
  column_ = std::min(column_ + 1, columns());
  if (wrap_ && column_ >= columns()) {
    // The terminal wrapped at once, as DOS did, not at the next glyph.
    column_ = 0;
    NewLine();
  }
}

void TextWindow::Byte(unsigned char byte) {
  switch (state_) {
    case State::kEnded:
      return;
    case State::kMusic:
      if (byte == kEndOfMusic) state_ = State::kText;
      return;
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kSequence;
        params_.fill(0);
        param_count_ = 0;
        private_ = false;
        return;
      }
      state_ = State::kText;
      if (byte != kEscape) return;  // a lone ESC and what follows it draw nothing
      state_ = State::kEscape;
      return;
    case State::kSequence:
      if (byte >= '0' && byte <= '9') {
        if (param_count_ == 0) param_count_ = 1;
        int& p = params_[static_cast<std::size_t>(param_count_ - 1)];
        p = std::min(p * 10 + (byte - '0'), kMostParam);
        return;
      }
      if (byte == ';') {
        if (param_count_ == 0) param_count_ = 1;
        if (param_count_ < kMostParams) ++param_count_;
        return;
      }
      if (byte == '?' || byte == '=') {
        private_ = true;
        return;
      }
      state_ = State::kText;
      if (byte >= 0x40 && byte <= 0x7E) {
        Sequence(byte);
        return;
      }
      if (byte >= 0x20) return;  // an intermediate byte: not one the corpus of the time used
      break;                     // a control byte ends the sequence and counts
    case State::kText:
      break;
  }
  switch (byte) {
    case kEscape:
      state_ = State::kEscape;
      return;
    case '\r':
      column_ = 0;
      return;
    case '\n':
      NewLine();
      return;
    case '\b':
      column_ = std::max(0, std::min(column_, columns()) - 1);
      return;
    case '\t':
      column_ = std::min((column_ / kTab + 1) * kTab, columns() - 1);
      return;
    case '\f':
      ClearAll(0);
      column_ = row_ = 0;
      return;
    case kEndOfText:
      state_ = State::kEnded;
      return;
    default:
      if (byte < 0x20 || byte == 0x7F) return;  // other control bytes draw nothing
      Glyph(byte);
  }
}

void TextWindow::Sequence(unsigned char final) {
  if (private_) return;
  const auto param = [this](int i, int otherwise) {
    return i < param_count_ && params_[static_cast<std::size_t>(i)] != 0
               ? params_[static_cast<std::size_t>(i)]
               : otherwise;
  };
  switch (final) {
    case 'm':
      Colors();
      return;
    case 'A':
      row_ = std::max(0, row_ - param(0, 1));
      return;
    case 'B':
      row_ = std::min(rows() - 1, row_ + param(0, 1));
      return;
    case 'C':
      column_ = std::min(columns() - 1, column_ + param(0, 1));
      return;
    case 'D':
      column_ = std::max(0, std::min(column_, columns() - 1) - param(0, 1));
      return;
    case 'H':
    case 'f':
      GoTo(param(1, 1) - 1, param(0, 1) - 1);
      return;
    case 'J':
      if (param(0, 0) == 2) {
        ClearAll(back_);
        column_ = row_ = 0;
      }
      return;
    case 'K':
      Clear(row_, param(0, 0) == 0 ? column_ : 0, param(0, 0) == 1 ? column_ : columns() - 1,
            back_);
      return;
    case 's':
      saved_column_ = column_;
      saved_row_ = row_;
      return;
    case 'u':
      GoTo(saved_column_, saved_row_);
      return;
    case 'M':
      // ANSI music, "ESC [ M" and its notes to Ctrl-N, as BBS terminals
      // read it; with a number it would be a deletion of lines, which the
      // scripts of the time do not send.
      if (param_count_ == 0) state_ = State::kMusic;
      return;
    default:
      return;  // RIPscrip's own "ESC [ !" and the rest draw nothing here
  }
}

void TextWindow::Colors() {
  if (param_count_ == 0) param_count_ = 1;  // "ESC [ m" is "ESC [ 0 m"
  for (int i = 0; i < param_count_; ++i) {
    const int p = params_[static_cast<std::size_t>(i)];
    if (p == 0) {
      fore_ = 7;
      back_ = 0;
      bold_ = false;
    } else if (p == 1) {
      bold_ = true;
    } else if (p == 22) {
      bold_ = false;
    } else if (p >= 30 && p <= 37) {
      fore_ = kAnsiColors[static_cast<std::size_t>(p - 30)];
    } else if (p == 39) {
      fore_ = 7;
    } else if (p >= 40 && p <= 47) {
      back_ = kAnsiColors[static_cast<std::size_t>(p - 40)];
    } else if (p == 49) {
      back_ = 0;
    }
  }
}

}  // namespace ripdraw
