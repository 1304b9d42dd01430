/*
 * Looks a name up by index: in a table of 16, 15 is the last named and 16 gives UNKNOWN(16).
 */
#include "translate/vocabulary.h"

namespace vscr {

void WriteName(Sink& dst, Vocabulary table, int value) {
  if (value >= 0 && static_cast<std::size_t>(value) < table.size()) {
    dst.Write(table[static_cast<std::size_t>(value)]);
    return;
  }
  dst.Write("UNKNOWN(");
  dst.Number(value);
  dst.Put(')');
}

}  // namespace vscr
