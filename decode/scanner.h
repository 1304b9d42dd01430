// The conversion loop: passes over everything outside a command, reads the
// command letter after each "|" (and the second letter after the level-1
// prefix "1"), and hands the command to the translator registered for it.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "decode/stream.h"

namespace vscr {

class CommandTable;
struct NextCommand;

// What the scanner calls for a command, after its letter. It hands back the
// translator of the command that follows at once, if it has read that one's
// letters too, or nullptr for the scanner to search on.
using Translator = NextCommand (*)(Source& src, Sink& dst, const CommandTable& commands);
struct NextCommand {
  Translator translate;
};

// Level 0 commands are "|" and a letter, level 1 commands "|1" and a letter.
struct CommandRow {
  int level;
  char letter;
  Translator translate;
};

inline constexpr char kLevelOnePrefix = '1';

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

// What a translator is written as: it reads its command's fields through
// `src` and writes one record through `dst`.
using TranslatorBody = void(Reader& src, Writer& dst);

// Runs `kBody` with the cursors made for the command. Scripts mostly give
// the same command many times in a row (runs of lines, of pixels): when the
// next bytes introduce the same command again, it is translated here at
// once, just as the scanner would have dispatched it. That holds across the
// short line break ("\r\n!") that scripts put between commands every so
// often, since the scanner would pass over it too. Another command that
// follows at once is read here as well, and its translator handed back.
inline constexpr std::size_t kLineBreakGap = 3;

template <int kLevel, char kLetter, TranslatorBody* kBody>
NextCommand RunCommand(Source& source, Sink& sink, const CommandTable& commands) {
  static constexpr char kIntroducer[] = {'|', kLevel == 0 ? kLetter : kLevelOnePrefix, kLetter};
  static constexpr std::string_view kAgain(kIntroducer, kLevel == 0 ? 2 : 3);
  Reader src(source);
  Writer dst(sink);
  do {
    kBody(src, dst);
    dst.MakeRoom();
  } while (src.TakeIfNear(kAgain, kLineBreakGap));
  if (src.TakeIfNear("|", 0)) return {commands.Read(src)};
  return {nullptr};
}

// The table row of the command that `kBody` translates.
template <int kLevel, char kLetter, TranslatorBody* kBody>
inline constexpr CommandRow kCommand{kLevel, kLetter, RunCommand<kLevel, kLetter, kBody>};

enum class ScanEnd { kEndOfScript, kReadError };

// Converts the whole script. On a read error it appends "\nError reading
// file!" to the listing and returns kReadError; a read error met inside a
// command is reported too, even when the script ends right after it.
ScanEnd ScanScript(Source& src, Sink& dst, const CommandTable& commands);

}  // namespace vscr
