// Names for the small numbers that scripts use for colours, fill patterns,
// fonts and button-label orientations, indexed by the value read.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "decode/stream.h"

namespace vscr {

using Vocabulary = std::span<const std::string_view>;

inline constexpr std::array<std::string_view, 16> colors = {
    "BLACK",   "DK_BLUE", "DK_GRN", "DK_CYAN", "DK_RED", "DK_MAGENTA", "DK_YEL",  "GRAY",
    "DK_GRAY", "BLUE",    "GREEN",  "CYAN",    "RED",    "MAGENTA",    "YELLOW", "WHITE",
};

inline constexpr std::array<std::string_view, 12> patterns = {
    "BGD",        "FGD",   "LIN",      "_SLASH", "SLASH", "BACKSLASH",
    "_BACKSLASH", "HATCH", "CROSSOUT", "INTRG",  "_DOTS", "DOTS",
};

inline constexpr std::array<std::string_view, 10> fonts = {
    "DEFAULT", "TRIPLEX",  "SMALL",   "SANS_SERIF", "GOTHIC",
    "SCRIPT",  "T_SCRIPT", "COMPLEX", "EUROPEAN",   "BOLD",
};

inline constexpr std::array<std::string_view, 5> orients = {
    "ABOVE", "LEFT", "CENTER", "RIGHT", "BELOW",
};

// Writes the name of `value`; a value the table has no entry for is
// written as "UNKNOWN(value)", so the reader still sees what the script held.
inline void WriteName(Writer& dst, Vocabulary table, int value) {
  if (value >= 0 && static_cast<std::size_t>(value) < table.size()) [[likely]] {
    dst.Write(table[static_cast<std::size_t>(value)]);
    return;
  }
  dst.Write("UNKNOWN(");
  dst.Number(value);
  dst.Put(')');
}

}  // namespace vscr
