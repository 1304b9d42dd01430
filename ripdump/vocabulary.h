// Names for the small numbers that scripts use for colours, fill patterns,
// fonts and button-label orientations, indexed by the value read.
#pragma once

#include <string_view>

namespace ripdump {

// The same rows as vscr's (translate/vocabulary.h), so that both programs
// name a value alike; one row of values to a line.
// clang-format off
inline constexpr std::string_view kColorNames[] = {"BLACK", "DK_BLUE", "DK_GRN", "DK_CYAN", "DK_RED", "DK_MAGENTA", "DK_YEL", "GRAY", "DK_GRAY", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "YELLOW", "WHITE"};
inline constexpr std::string_view kPatternNames[] = {"BGD", "FGD", "LIN", "_SLASH", "SLASH", "BACKSLASH", "_BACKSLASH", "HATCH", "CROSSOUT", "INTRG", "_DOTS", "DOTS"};
inline constexpr std::string_view kFontNames[] = {"DEFAULT", "TRIPLEX", "SMALL", "SANS_SERIF", "GOTHIC", "SCRIPT", "T_SCRIPT", "COMPLEX", "EUROPEAN", "BOLD"};
inline constexpr std::string_view kOrientationNames[] = {"ABOVE", "LEFT", "CENTER", "RIGHT", "BELOW"};
// clang-format on

}  // namespace ripdump
