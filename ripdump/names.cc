// File names in JSON.
#include "ripdump/names.h"

#include <cstdint>

namespace ripdump {
namespace {

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // How many bytes follow, and the range the first of them must fall in
    // (which rules out the longer forms, the surrogates and past U+10FFFF).
    std::size_t more = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only begin overlong two-byte forms, so they reach the else below, as do
    // stray continuation bytes 80 to BF and leads from F5 up.
    if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The bytes left include the lead itself, so a sequence needs more + 1 of them: E2 82 at the
    // end leaves 2 with more at 2, and fails. This also keeps s[i + k] below in bounds.
    if (s.size() - i <= more) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += more + 1;
  }
  return true;
}

std::string JsonName(std::string_view name) {
  std::string json;
  if (IsUtf8(name)) {
    json += '"';
    for (const char c : name) {
      // Unsigned, since where char is signed a byte from 0x80 up would be negative and pass for a
      // control character below.
      const auto b = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        json += '\\';
        json += c;
      } else if (b < 0x20) {
        // As json.dumps writes them: \b \f \n \r \t, and \u00hh for the rest.
        switch (c) {
          case '\b':
            json += "\\b";
            break;
          case '\f':
            json += "\\f";
            break;
          case '\n':
            json += "\\n";
            break;
          case '\r':
            json += "\\r";
            break;
          case '\t':
            json += "\\t";
            break;
          default:
            json += "\\u00";
            json += kHex[b >> 4];
            json += kHex[b & 15];
        }
      } else {
        json += c;
      }
    }
    json += '"';
    return json;
  }
  static constexpr char kBase64[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  json = "{\"bytes\": \"";
  for (std::size_t i = 0; i < name.size(); i += 3) {
    const std::size_t n = name.size() - i < 3 ? name.size() - i : 3;
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      // Bytes past the end count as zero, so that the group always fills 24 bits and the shifts
      // below stay the same.
      bits = bits << 8 | (k < n ? static_cast<unsigned char>(name[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // n bytes need n + 1 characters, and = fills the rest of the four: the single byte FF gives
      // bits 0xFF0000, hence /w==.
      json += k <= n ? kBase64[(bits >> (18 - 6 * k)) & 63] : '=';
    }
  }
  json += "\"}";
  return json;
}

}  // namespace ripdump
