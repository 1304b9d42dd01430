#include "vscr/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "io/platform.h"

namespace vscr {

void Say(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (size > 0) {
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    text.pop_back();
    io::WriteToConsole(text);
  }
  va_end(again);
}

}  // namespace vscr
