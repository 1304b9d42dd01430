#include "decode/scanner.h"

#include <cassert>

#include "decode/field_reader.h"

namespace vscr {
namespace {

constexpr char kNoMore[] = "\nNO_MORE:";
constexpr char kResetWindow[] = "\nRESET_WINDOW:";
constexpr char kBeginText[] = "\nBEGIN_TEXT:";
constexpr char kEndText[] = "\nEND_TEXT:";
constexpr char kKillMouse[] = "\nKILL_MOUSE:";

// A record of its name alone. Whatever parameters the script gives such a
// command are left for the loop to pass over.
template <const char* kRecord>
void NameOnly(Reader&, Writer& dst) {
  dst.Write(kRecord);
}

constexpr CommandRow kNameOnlyRows[] = {
    kCommand<0, '#', NameOnly<kNoMore>>,    kCommand<0, '*', NameOnly<kResetWindow>>,
    kCommand<1, 'T', NameOnly<kBeginText>>, kCommand<1, 'E', NameOnly<kEndText>>,
    kCommand<1, 'K', NameOnly<kKillMouse>>,
};

}  // namespace

CommandTable::CommandTable() { Add(kNameOnlyRows); }

void CommandTable::Add(std::span<const CommandRow> rows) {
  for (const CommandRow& row : rows) {
    assert(row.level == 0 || row.level == 1);
    assert(!(row.level == 0 && row.letter == kLevelOnePrefix));
    rows_[static_cast<std::size_t>(row.level)][static_cast<unsigned char>(row.letter)] =
        row.translate;
  }
}

ScanEnd ScanScript(Source& src, Sink& dst, const CommandTable& commands) {
  for (Translator translate = nullptr;;) {
    if (translate != nullptr) {
      translate = translate(src, dst, commands).translate;
      continue;
    }
    Reader in(src);
    if (!in.SkipPast('|')) break;
    translate = commands.Read(in);
  }
  if (src.error()) {
    dst.Write("\nError reading file!");
    return ScanEnd::kReadError;
  }
  return ScanEnd::kEndOfScript;
}

}  // namespace vscr
