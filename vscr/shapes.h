// Points, lines, rectangles, bars, circles, arcs, ovals and filled ovals:
// each reads a fixed list of two-character numbers and writes them into one
// layout, in which every "%d" is the next field of the script.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "vscr/field_reader.h"
#include "vscr/listing_text.h"
#include "vscr/record.h"

namespace vscr {

class Layout {
 public:
  static constexpr int kMaxFields = 6;

  // Splits the layout at its "%d" placeholders. (A plain loop: the
  // library's search is not a constant expression in sanitized builds.)
  consteval explicit Layout(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
      if (text[at] != '%' || text[at + 1] != 'd') continue;
      if (fields_ == kMaxFields) throw "too many fields";
      pieces_[static_cast<std::size_t>(fields_++)] = text.substr(start, at - start);
      start = at + 2;
    }
    pieces_[static_cast<std::size_t>(fields_)] = text.substr(start);
  }

  constexpr std::size_t fields() const { return static_cast<std::size_t>(fields_); }
  // The text before the first field, between two fields, or after the last.
  constexpr std::string_view piece(std::size_t i) const { return pieces_[i]; }

 private:
  std::array<std::string_view, kMaxFields + 1> pieces_{};
  int fields_ = 0;
};

// The record `kName`, its fields laid out as `kFields` says.
template <FixedString kName, FixedString kFields>
struct Shape {
  static constexpr std::string_view kRecord = kName.view();
  // The whole record, heading included, so that the heading and the text
  // before the first field go out together.
  static constexpr Layout kLayout{Joined<"\n", kName, ":", kFields>::view()};
  // Each "%d" gives way to a field's number.
  static constexpr std::size_t kMaxRecord =
      Joined<"\n", kName, ":", kFields>::view().size() + kLayout.fields() * (kMaxPairText - 2);

  // A piece of the layout, less its first `kSkip` characters.
  template <std::size_t kPiece, std::size_t kSkip>
  static constexpr std::string_view Piece() {
    return kLayout.piece(kPiece).substr(kSkip);
  }
  template <std::size_t kPiece, std::size_t kSkip>
  static void WritePiece(Writer& dst) {
    WriteConstant<Piece<kPiece, kSkip>>(dst);
  }

  // A field's number, and the piece after it. A piece that starts with a
  // comma takes the one the number is written with.
  template <std::size_t kField>
  static void WriteField(Writer& dst, const char* digits) {
    if constexpr (kLayout.piece(kField + 1).starts_with(',')) {
      WritePair(dst, digits + 2 * kField, Comma::kKeep);
      WritePiece<kField + 1, 1>(dst);
    } else {
      WritePair(dst, digits + 2 * kField, Comma::kDrop);
      WritePiece<kField + 1, 0>(dst);
    }
  }

  // Unrolled field by field, so that every piece is written with a size
  // known when compiling.
  static void Translate(Reader& src, Writer& dst) {
    const char* digits = src.Take<2 * kLayout.fields()>();
    WritePiece<0, 0>(dst);
    [&]<std::size_t... kField>(std::index_sequence<kField...>) {
      (WriteField<kField>(dst, digits), ...);
    }
    (std::make_index_sequence<kLayout.fields()>{});
  }
};

}  // namespace vscr
