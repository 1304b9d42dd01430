#include "vscr/console.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <string>

#include "io/platform.h"

namespace vscr {

void Say(const char* format, ...) {
  // Formatted on the stack: once the listing is open, nothing may fail for
  // want of memory. A longer message (none of the program's is) is
  // formatted again on the heap, or cut short when that cannot be had.
  char text[1024];
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (size > 0 && static_cast<std::size_t>(size) < sizeof text) {
    io::WriteToConsole({text, static_cast<std::size_t>(size)});
  } else if (size > 0) {
    try {
      std::string whole(static_cast<std::size_t>(size) + 1, '\0');
      std::vsnprintf(whole.data(), whole.size(), format, again);
      whole.pop_back();
      io::WriteToConsole(whole);
    } catch (const std::bad_alloc&) {
      io::WriteToConsole({text, sizeof text - 1});
    }
  }
  va_end(again);
}

}  // namespace vscr
