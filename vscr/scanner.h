// The conversion loop: passes over everything outside a command, reads the
// command letter after each "|" (and the second letter after the level-1
// prefix "1"), and hands the command to the translator of its row. The
// scanner knows letters and dispatch only: the rows, with the records and
// how they are written, are the command table's (commands.h), and it
// writes nothing itself.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "vscr/streams.h"

namespace vscr {

class CommandTable;
struct NextCommand;

// What the scanner calls for a command, after its letters. It hands back
// the translator of the command that follows at once, if it has read that
// one's letters too, or nullptr for the scanner to search on.
using Translator = NextCommand (*)(Source& src, Sink& dst, const CommandTable& commands);
struct NextCommand {
  Translator translate;
};

// Level 0 commands are "|" and a letter, level 1 commands "|1" and a letter.
inline constexpr char kLevelOnePrefix = '1';

// Letter to translator, for both levels, from rows that give a `level`, a
// `letter` and a `translate`. A letter with no row is passed over.
class CommandTable {
 public:
  template <class Row, std::size_t kRows>
  constexpr explicit CommandTable(const Row (&rows)[kRows]) {
    for (const Row& row : rows) {
      if (row.level != 0 && row.level != 1) throw "a command is of level 0 or 1";
      if (row.level == 0 && row.letter == kLevelOnePrefix) throw "1 is the level-1 prefix";
      rows_[static_cast<std::size_t>(row.level)][static_cast<unsigned char>(row.letter)] =
          row.translate;
    }
  }
  Translator Find(int level, int letter) const {
    if (letter < 0) return nullptr;  // the script ended at the letter
    return rows_[static_cast<std::size_t>(level)][static_cast<std::size_t>(letter)];
  }
  // Reads the letters after a "|" and finds their row. The letters are read
  // without an end test: at end of input they are the end marker, which has
  // no row.
  Translator Read(Reader& src) const {
    int level = 0;
    int letter = src.Get();
    if (letter == kLevelOnePrefix) {
      level = 1;
      letter = src.Get();
    }
    return Find(level, letter);
  }

 private:
  std::array<std::array<Translator, 256>, 2> rows_{};
};

// Runs the translator for one command given again and again. Scripts mostly
// give the same command many times in a row (runs of lines, of pixels):
// when the next bytes introduce the same command again, it is translated
// here at once, just as the scanner would have dispatched it. That holds
// across the short line break ("\r\n!") that scripts put between commands
// every so often, since the scanner would pass over it too. Another command
// that follows at once is read here as well, and its translator handed
// back. Each record is written in a `RecordScope` of its own, of at most
// `kMaxRecord` bytes.
inline constexpr std::size_t kLineBreakGap = 3;

// `kTranslate(src, dst)` reads one command's fields and writes its record.
template <int kLevel, char kLetter, std::size_t kMaxRecord, void (*kTranslate)(Reader&, Writer&)>
NextCommand RunCommand(Source& source, Sink& sink, const CommandTable& commands) {
  static constexpr char kIntroducer[] = {'|', kLevel == 0 ? kLetter : kLevelOnePrefix, kLetter};
  static constexpr std::string_view kAgain(kIntroducer, kLevel == 0 ? 2 : 3);
  Reader src(source);
  Writer dst(sink);
  do {
    const RecordScope<kMaxRecord> record(dst);
    kTranslate(src, dst);
  } while (src.TakeIfNear(kAgain, kLineBreakGap));
  if (src.TakeIfNear("|", 0)) return {commands.Read(src)};
  return {nullptr};
}

enum class ScanEnd { kEndOfScript, kReadError };

// Converts the whole script; kReadError when a read failed, whether between
// commands or inside one, even when the script ends right after it.
ScanEnd ScanScript(Source& src, Sink& dst, const CommandTable& commands);

}  // namespace vscr
