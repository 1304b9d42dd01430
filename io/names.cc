// A file's name as a program shows it to people: a name is the system's
// bytes, not a script's, so it is kept as it is, but it must not move the
// terminal or forge a line of what is written around it.
#include "io/names.h"

namespace io {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendControl(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
  }
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string ShownName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
#ifdef _WIN32
    constexpr bool kDoubled = false;
#else
    constexpr bool kDoubled = true;
#endif
    if (IsControl(b)) {
      AppendControl(shown, b);
    } else if (c == '\\' && kDoubled) {
      shown += "\\\\";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace io
