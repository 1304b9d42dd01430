// Points, lines, rectangles, bars, circles, arcs, ovals and filled ovals:
// each reads a fixed list of two-character numbers and writes them into one
// template. A shape is its row: the template says the layout, and every
// "%d" in it is the next field of the script.
#include <array>
#include <string_view>

#include "decode/field_reader.h"
#include "translate/rows.h"

namespace vscr {
namespace {

class Layout {
 public:
  static constexpr int kMaxFields = 6;

  // Splits the template at its "%d" placeholders.
  consteval explicit Layout(std::string_view text) {
    for (std::size_t at; (at = text.find("%d")) != std::string_view::npos;) {
      pieces_[static_cast<std::size_t>(fields_++)] = text.substr(0, at);
      text.remove_prefix(at + 2);
    }
    pieces_[static_cast<std::size_t>(fields_)] = text;
  }

  void Translate(Source& src, Sink& dst) const {
    dst.Write(pieces_[0]);
    for (int i = 1; i <= fields_; ++i) {
      dst.Number(MegaNum(src, 2));
      dst.Write(pieces_[static_cast<std::size_t>(i)]);
    }
  }

 private:
  std::array<std::string_view, kMaxFields + 1> pieces_{};
  int fields_ = 0;
};

constexpr Layout kPixel{"\nPIXEL: [%d,%d]"};
constexpr Layout kLine{"\nLINE: [%d,%d] to [%d,%d]"};
constexpr Layout kRectangle{"\nRECTANGLE: [%d,%d] to [%d,%d]"};
constexpr Layout kBar{"\nBAR: [%d,%d] to [%d,%d]"};
constexpr Layout kCircle{"\nCIRCLE: [%d,%d] radius:%d"};
constexpr Layout kArc{"\nARC: [%d,%d] start:%d end:%d radius:%d"};
constexpr Layout kOval{"\nOVAL: [%d,%d] start:%d end:%d X-radius:%d Y-radius:%d"};
constexpr Layout kFilledOval{"\nFILLED_OVAL: X-center:%d Y-center:%d X-radius:%d Y-radius:%d"};

template <const Layout& kLayout>
void TranslateShape(Source& src, Sink& dst) {
  kLayout.Translate(src, dst);
}

constexpr CommandRow kRows[] = {
    {0, 'X', TranslateShape<kPixel>},     {0, 'L', TranslateShape<kLine>},
    {0, 'R', TranslateShape<kRectangle>}, {0, 'B', TranslateShape<kBar>},
    {0, 'C', TranslateShape<kCircle>},    {0, 'A', TranslateShape<kArc>},
    {0, 'O', TranslateShape<kOval>},      {0, 'o', TranslateShape<kFilledOval>},
};

}  // namespace

std::span<const CommandRow> ShapeRows() { return kRows; }

}  // namespace vscr
