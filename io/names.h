// A file's name as a program shows it to people, in listings and messages.
#pragma once

#include <string>
#include <string_view>

namespace io {

// The name's bytes as they are, but the control characters (0 to 31, and
// 127) escaped as texts are (\n, \r, \t, \xhh) and a backslash doubled,
// so that nothing is mistaken for an escape, the terminal is not moved and
// no line is forged. On Windows a backslash separates folders and stays as
// it is: names there hold no control characters.
std::string ShownName(std::string_view name);

}  // namespace io
