// Points, lines, rectangles, bars, circles, arcs, ovals and filled ovals:
// each reads a fixed list of two-character numbers and writes them into one
// template. A shape is its row: the template says the layout, and every
// "%d" in it is the next field of the script.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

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

  constexpr int fields() const { return fields_; }
  // The text before the first field, between two fields, or after the last.
  constexpr std::string_view piece(std::size_t i) const { return pieces_[i]; }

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

// A piece of a template, less its first `kSkip` characters: short ones go
// out as one word.
template <const Layout& kLayout, std::size_t kPiece, std::size_t kSkip>
void WritePiece(Writer& dst) {
  constexpr std::string_view kText = kLayout.piece(kPiece).substr(kSkip);
  if constexpr (kText.size() > sizeof(std::uint64_t)) {
    dst.Write(kText);
  } else if constexpr (!kText.empty()) {
    constexpr Word kWord = Pack(kText);
    dst.Write(kWord);
  }
}

// A field's number, and the piece after it, which replaces the comma
// after the number unless it starts with one.
template <const Layout& kLayout, std::size_t kField>
void WriteField(const char* digits, Writer& dst) {
  WritePair(digits + 2 * kField, dst);
  if constexpr (kLayout.piece(kField + 1).starts_with(',')) {
    WritePiece<kLayout, kField + 1, 1>(dst);
  } else {
    dst.Unput();
    WritePiece<kLayout, kField + 1, 0>(dst);
  }
}

// Unrolled field by field, so that every piece is written with a size
// known when compiling.
template <const Layout& kLayout>
void TranslateShape(Reader& src, Writer& dst) {
  constexpr auto kFields = static_cast<std::size_t>(kLayout.fields());
  char spare[2 * kFields];
  const char* digits = src.Take(2 * kFields, spare);
  WritePiece<kLayout, 0, 0>(dst);
  [&]<std::size_t... kField>(std::index_sequence<kField...>) {
    (WriteField<kLayout, kField>(digits, dst), ...);
  }(std::make_index_sequence<kFields>{});
}

constexpr CommandRow kRows[] = {
    kCommand<0, 'X', TranslateShape<kPixel>>,     kCommand<0, 'L', TranslateShape<kLine>>,
    kCommand<0, 'R', TranslateShape<kRectangle>>, kCommand<0, 'B', TranslateShape<kBar>>,
    kCommand<0, 'C', TranslateShape<kCircle>>,    kCommand<0, 'A', TranslateShape<kArc>>,
    kCommand<0, 'O', TranslateShape<kOval>>,      kCommand<0, 'o', TranslateShape<kFilledOval>>,
};

}  // namespace

std::span<const CommandRow> ShapeRows() { return kRows; }

}  // namespace vscr
