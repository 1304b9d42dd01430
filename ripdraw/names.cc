// Names of files as messages show them, escaped as ripdump's texts are.
#include "ripdraw/names.h"

namespace ripdraw {

std::string ShownName(std::string_view name) {
#ifdef _WIN32
  constexpr bool kDoubled = false;
#else
  constexpr bool kDoubled = true;
#endif
  constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  // A least size only: an escape takes two or four bytes for one.
  shown.reserve(name.size());
  for (const char c : name) {
    // Unsigned, since where char is signed the bytes from 0x80 up would be negative, count as
    // below 0x20 and be escaped.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (b < 0x20 || b == 0x7F) {
      shown += "\\x";
      // High half first: 0x1B gives \x1b.
      shown += kHex[b >> 4];
      shown += kHex[b & 15];
    } else if (c == '\\' && kDoubled) {
      shown += "\\\\";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace ripdraw
