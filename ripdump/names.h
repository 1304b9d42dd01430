// A file's name in JSON Lines: a name is the system's bytes, not the
// script's, so it is not decoded from code page 437. (For people, names are
// shown as io/names.h shows them.)
#pragma once

#include <string>
#include <string_view>

#include "io/names.h"

namespace ripdump {

using io::ShownName;

// The name as the value of a JSON key: a string when its bytes are UTF-8,
// escaped as JSON needs, and otherwise {"bytes": "BASE64"} of its bytes, as
// ripgrep's --json writes such a path, so that the line stays UTF-8.
std::string JsonName(std::string_view name);

// Whether `s` is well-formed UTF-8: no byte that starts nothing, no
// sequence cut short, longer than it needs, of a surrogate or past U+10FFFF.
bool IsUtf8(std::string_view s);

}  // namespace ripdump
