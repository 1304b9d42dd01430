/*
 * Alternates between searching for the next command and running translators, until the search
 * fails.
 */
#include "decode/scanner.h"

namespace vscr {

ScanEnd ScanScript(Source& src, Sink& dst, const CommandTable& commands) {
  for (Translator translate = nullptr;;) {
    if (translate != nullptr) {
      translate = translate(src, dst, commands).translate;
      continue;
    }
    // Destroyed each round, so src has its position back before a translator runs.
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
