// Names for the small numbers that scripts use for colours, fill patterns,
// fonts and button-label orientations, indexed by the value a script gives:
// the names every listing of this package writes.
#pragma once

#include <string_view>

namespace rip {

// The sixteen colours of the default palette.
inline constexpr std::string_view kColors[] = {
    "BLACK",   "DK_BLUE", "DK_GRN", "DK_CYAN", "DK_RED", "DK_MAGENTA", "DK_YEL", "GRAY",
    "DK_GRAY", "BLUE",    "GREEN",  "CYAN",    "RED",    "MAGENTA",    "YELLOW", "WHITE",
};

// The predefined fill patterns.
inline constexpr std::string_view kPatterns[] = {
    "BGD",        "FGD",   "LIN",      "_SLASH", "SLASH", "BACKSLASH",
    "_BACKSLASH", "HATCH", "CROSSOUT", "INTRG",  "_DOTS", "DOTS",
};

// The fonts as vscr's 1994 listing names them, the bitmap font first: a
// list without SIMPLEX, kept as it was (ripdump's text format names the
// fonts as the terminal numbers them).
inline constexpr std::string_view kFonts[] = {
    "DEFAULT", "TRIPLEX",  "SMALL",   "SANS_SERIF", "GOTHIC",
    "SCRIPT",  "T_SCRIPT", "COMPLEX", "EUROPEAN",   "BOLD",
};

// Where a button's label sits, relative to the button.
inline constexpr std::string_view kOrients[] = {"ABOVE", "LEFT", "CENTER", "RIGHT", "BELOW"};

}  // namespace rip
