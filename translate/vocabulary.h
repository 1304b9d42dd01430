// Names for the small numbers that scripts use for colours, fill patterns,
// fonts and button-label orientations, indexed by the value read.
#pragma once

#include <array>
#include <span>

#include "decode/stream.h"
#include "translate/listing_text.h"

namespace vscr {

// A name is copied as a whole 16 bytes; the longest is 10.
using Name = PaddedText<16>;
using Vocabulary = std::span<const Name>;

template <class... Text>
consteval std::array<Name, sizeof...(Text)> Names(Text... names) {
  return {Padded<16>(names)...};
}

// clang-format off: one row of values to a line.
inline constexpr auto colors =
    Names("BLACK", "DK_BLUE", "DK_GRN", "DK_CYAN", "DK_RED", "DK_MAGENTA", "DK_YEL", "GRAY",
          "DK_GRAY", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "YELLOW", "WHITE");

inline constexpr auto patterns = Names("BGD", "FGD", "LIN", "_SLASH", "SLASH", "BACKSLASH",
                                       "_BACKSLASH", "HATCH", "CROSSOUT", "INTRG", "_DOTS", "DOTS");

inline constexpr auto fonts = Names("DEFAULT", "TRIPLEX", "SMALL", "SANS_SERIF", "GOTHIC", "SCRIPT",
                                    "T_SCRIPT", "COMPLEX", "EUROPEAN", "BOLD");

inline constexpr auto orients = Names("ABOVE", "LEFT", "CENTER", "RIGHT", "BELOW");
// clang-format on

// Writes the name of `value`; a value the table has no entry for is
// written as "UNKNOWN(value)", so the reader still sees what the script held.
inline void WriteName(Writer& dst, Vocabulary table, int value) {
  if (value >= 0 && static_cast<std::size_t>(value) < table.size()) [[likely]] {
    Write(dst, table[static_cast<std::size_t>(value)]);
    return;
  }
  dst.Write("UNKNOWN(");
  WriteNumber(dst, value);
  dst.Put(')');
}

}  // namespace vscr
