// SAUCE records and comment blocks as art files of the time end with, for
// the tests of the reading and of the formats.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace testing_sauce {

// A record of the art scene's metadata: its texts padded as stored, its
// comment lines count, its date, and the numbers of a RIPscrip screen.
inline std::string Record(std::string_view title, unsigned char comments = 0,
                          std::string_view date = "19960824") {
  std::string r = "SAUCE00";
  const auto field = [&r](std::string_view text, std::size_t width, char pad = ' ') {
    r += text;
    r.append(width - text.size(), pad);
  };
  field(title, 35);
  field("Artist", 20);
  field("Group", 20);
  field(date, 8);
  r += std::string("\x10\x27\x00\x00\x01\x03\x80\x02\x5e\x01\x10\x00\x00\x00", 14);
  r += static_cast<char>(comments);
  r += '\0';
  field("", 22, '\0');
  return r;
}
inline std::string Comments(std::initializer_list<std::string_view> lines) {
  std::string block = "COMNT";
  for (std::string_view line : lines)
    block += std::string(line) + std::string(64 - line.size(), ' ');
  return block;
}

}  // namespace testing_sauce
