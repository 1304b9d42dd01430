// The conversion loop: passes over everything outside a command, reads the
// command letter after each "|" (and the second letter after the level-1
// prefix "1"), and hands the command to the translator registered for it.
#pragma once

#include <array>
#include <span>

#include "decode/stream.h"

namespace vscr {

// Reads its command's fields from `src` and writes one record to `dst`.
using Translator = void (*)(Source& src, Sink& dst);

// Level 0 commands are "|" and a letter, level 1 commands "|1" and a letter.
struct CommandRow {
  int level;
  char letter;
  Translator translate;
};

// Letter to translator, for both levels. It starts out holding the records
// that carry no parameters (NO_MORE, RESET_WINDOW, BEGIN_TEXT, END_TEXT,
// KILL_MOUSE); the translators add their own rows. A letter with no row is
// passed over.
class CommandTable {
 public:
  CommandTable();
  void Add(std::span<const CommandRow> rows);
  Translator Find(int level, int letter) const {
    if (letter < 0) return nullptr;  // the script ended at the letter
    return rows_[static_cast<std::size_t>(level)][static_cast<std::size_t>(letter)];
  }

 private:
  std::array<std::array<Translator, 256>, 2> rows_{};
};

enum class ScanEnd { kEndOfScript, kReadError };

// Converts the whole script. On a read error it appends "\nError reading
// file!" to the listing and returns kReadError; a read error met inside a
// command is reported too, even when the script ends right after it.
ScanEnd ScanScript(Source& src, Sink& dst, const CommandTable& commands);

}  // namespace vscr
