// The dispatch rows each group of translators hands to the scanner's table.
#pragma once

#include <span>

#include "decode/scanner.h"

namespace vscr {

std::span<const CommandRow> ShapeRows();
std::span<const CommandRow> StyleRows();
std::span<const CommandRow> PointListRows();
std::span<const CommandRow> TextRows();
std::span<const CommandRow> ButtonRows();

}  // namespace vscr
