// What the program says on the console.
#pragma once

namespace vscr {

// Writes to the console, formatted as printf does.
[[gnu::format(printf, 1, 2)]] void Say(const char* format, ...);

}  // namespace vscr
