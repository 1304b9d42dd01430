/*
 * Gathers the groups' rows into one command table, built on the first call of SupportedCommands
 * and returned by reference ever after.
 */
#include "translate/translators.h"

#include "translate/rows.h"

namespace vscr {

void AddTranslators(CommandTable& table) {
  for (auto rows : {ShapeRows(), StyleRows(), PointListRows(), TextRows(), ButtonRows()}) {
    table.Add(rows);
  }
}

const CommandTable& SupportedCommands() {
  static const CommandTable table = [] {
    CommandTable t;
    AddTranslators(t);
    return t;
  }();
  return table;
}

}  // namespace vscr
