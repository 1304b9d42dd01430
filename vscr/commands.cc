// Every command the program converts, in one table: its level and letter,
// the record it writes, and how the record is made: a layout, or the
// translator of its fields. Level 0 commands are "|" and a letter, level 1
// commands "|1" and a letter; letters are case-sensitive.
#include "vscr/commands.h"

#include "vscr/buttons.h"
#include "vscr/point_lists.h"
#include "vscr/record.h"
#include "vscr/shapes.h"
#include "vscr/styles.h"
#include "vscr/text.h"

namespace vscr {
namespace {

constexpr CommandRow kCommands[] = {
    // Records of their name alone.
    Command<0, '#', NameOnly<"NO_MORE">>,
    Command<0, '*', NameOnly<"RESET_WINDOW">>,
    Command<1, 'T', NameOnly<"BEGIN_TEXT">>,
    Command<1, 'E', NameOnly<"END_TEXT">>,
    Command<1, 'K', NameOnly<"KILL_MOUSE">>,

    // Shapes: each "%d" is the next two-character field.
    Command<0, 'X', Shape<"PIXEL", " [%d,%d]">>,
    Command<0, 'L', Shape<"LINE", " [%d,%d] to [%d,%d]">>,
    Command<0, 'R', Shape<"RECTANGLE", " [%d,%d] to [%d,%d]">>,
    Command<0, 'B', Shape<"BAR", " [%d,%d] to [%d,%d]">>,
    Command<0, 'C', Shape<"CIRCLE", " [%d,%d] radius:%d">>,
    Command<0, 'A', Shape<"ARC", " [%d,%d] start:%d end:%d radius:%d">>,
    Command<0, 'O', Shape<"OVAL", " [%d,%d] start:%d end:%d X-radius:%d Y-radius:%d">>,
    Command<0, 'o', Shape<"FILLED_OVAL", " X-center:%d Y-center:%d X-radius:%d Y-radius:%d">>,

    // Styles, named from the vocabulary tables.
    Command<0, 'c', Record<"COLOR", ColorFields>>,
    Command<0, 'F', Record<"FILL", FillFields>>,
    Command<0, 'S', Record<"FILL_STYLE", FillStyleFields>>,
    Command<0, 'Y', Record<"FONT_STYLE", FontStyleFields>>,

    // Point lists: a count, then that many points.
    Command<0, 'P', PointList<"POLYGON", "<--">>,
    Command<0, 'p', PointList<"PG_FILL", "<--">>,
    Command<0, 'l', PointList<"POLYLINE", "">>,

    // Text.
    Command<0, 'w', Record<"TEXT_WINDOW", TextWindowFields>>,
    Command<0, '@', Record<"TEXT_XY", TextXYFields>>,

    // Buttons and mouse fields.
    Command<1, 'B', Record<"BUTTON_STYLE", ButtonStyleFields>>,
    Command<1, 'U', Record<"BUTTON", ButtonFields>>,
    Command<1, 'M', Record<"MOUSE", MouseFields>>,
};

constinit const CommandTable kSupported{kCommands};

}  // namespace

std::span<const CommandRow> Commands() { return kCommands; }

const CommandTable& SupportedCommands() { return kSupported; }

}  // namespace vscr
