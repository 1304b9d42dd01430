// A file's name as the listings and the messages show it: a name is the
// system's bytes, not the script's, so it is not decoded from code page 437,
// but it must not move the terminal or forge a line of the listing.
#pragma once

#include <string>
#include <string_view>

namespace ripdump {

// The name for people (the text and check formats, the messages): its bytes
// as they are, but the control characters (0 to 31, and 127) escaped as in
// texts (\n, \r, \t, \xhh) and a backslash doubled, so that nothing is
// mistaken for an escape. On Windows a backslash separates folders and
// stays as it is: names there hold no control characters.
std::string ShownName(std::string_view name);

// The name as the value of a JSON key: a string when its bytes are UTF-8,
// escaped as JSON needs, and otherwise {"bytes": "BASE64"} of its bytes, as
// ripgrep's --json writes such a path, so that the line stays UTF-8.
std::string JsonName(std::string_view name);

// Whether `s` is well-formed UTF-8: no byte that starts nothing, no
// sequence cut short, longer than it needs, of a surrogate or past U+10FFFF.
bool IsUtf8(std::string_view s);

}  // namespace ripdump
