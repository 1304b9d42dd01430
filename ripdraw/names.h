// Names of files as messages show them.
#pragma once

#include <string>
#include <string_view>

namespace ripdraw {

// The name for people: its bytes as they are, but the control characters
// (0 to 31, and 127) escaped as ripdump escapes texts (\n, \r, \t, \xhh)
// and a backslash doubled, so that a name can neither move the terminal
// nor forge a line of its own. On Windows a backslash separates folders
// and stays as it is: names there hold no control characters.
std::string ShownName(std::string_view name);

}  // namespace ripdraw
