// Every supported command, as rows for the scanner's table; the table
// itself is in commands.cc.
#pragma once

#include <span>

#include "decode/scanner.h"

namespace vscr {

// The 25 commands, in the order of commands.cc.
std::span<const CommandRow> Commands();

// The scanner's table of them: what the program converts.
const CommandTable& SupportedCommands();

}  // namespace vscr
