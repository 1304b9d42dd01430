// The rows of the command table: each command's level and letter, the
// record it writes and the most that record takes, and its translator.
// The table itself is in commands.cc.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "vscr/scanner.h"
#include "vscr/streams.h"

namespace vscr {

struct CommandRow {
  int level;
  char letter;
  std::string_view record;  // the name the record starts with
  std::size_t max_record;   // the most the record takes, text copied from the script apart
  Translator translate;
};

// The row of a command: its level and letter, and `T`, which names the
// record (`T::kRecord`), bounds it (`T::kMaxRecord`) and writes it
// (`T::Translate`). A record that could outgrow the room a writer makes
// does not compile.
template <int kLevel, char kLetter, class T>
inline constexpr CommandRow Command{kLevel, kLetter, T::kRecord, T::kMaxRecord,
                                    RunCommand<kLevel, kLetter, T::kMaxRecord, T::Translate>};

// The 25 commands, in the order of commands.cc.
std::span<const CommandRow> Commands();

// The scanner's table of them: what the program converts.
const CommandTable& SupportedCommands();

}  // namespace vscr
