/*
 * Searches for bars and runs translators in turn.
 */
#include "vscr/scanner.h"

namespace vscr {

ScanEnd ScanScript(Source& src, Sink& dst, const CommandTable& commands) {
  for (Translator translate = nullptr;;) {
    if (translate != nullptr) {
      translate = translate(src, dst, commands).translate;
      continue;
    }
    // Gone before a translator makes its own Reader on src.
    Reader in(src);
    if (!in.SkipPast('|')) break;
    translate = commands.Read(in);
  }
  // A failed search alone does not tell which.
  return src.error() ? ScanEnd::kReadError : ScanEnd::kEndOfScript;
}

}  // namespace vscr
