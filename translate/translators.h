// Every supported command: the scanner's table with all translators added.
#pragma once

#include "decode/scanner.h"
#include "translate/vocabulary.h"

namespace vscr {

// Adds the rows of every translator to `table`.
void AddTranslators(CommandTable& table);

// The name-only records and every translator: what the program converts.
const CommandTable& SupportedCommands();

}  // namespace vscr
