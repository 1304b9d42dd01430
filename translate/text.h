// The text window and text placed at a point. Each writes what follows its
// record's heading.
#pragma once

#include <string_view>

#include "decode/field_reader.h"
#include "translate/listing_text.h"

namespace vscr {

// The wrap flag and the size code are single characters, not numbers.
inline constexpr std::string_view kWraps[] = {"wrap:NO ", "wrap:YES "};
inline constexpr std::string_view kSizes[] = {
    "font:8x8 x:0-79 y:0-42",  "font:7x8 x:0-90 y:0-42",   "font:8x14 x:0-79 y:0-24",
    "font:7x14 x:0-90 y:0-24", "font:16x14 x:0-39 y:0-24",
};

template <std::size_t N>
std::string_view Choice(const std::string_view (&texts)[N], int c, std::string_view unknown) {
  const int i = c - '0';
  return i >= 0 && i < static_cast<int>(N) ? texts[i] : unknown;
}

inline void TextWindowFields(Reader& src, Writer& dst) {
  dst.Put(' ');
  WriteCorners(src, dst);
  dst.Write(Choice(kWraps, RawChar(src), "Unknown parameter for WRAP!"));
  dst.Write(Choice(kSizes, RawChar(src), "Unknown parameter for SIZE!"));
}

// The terminator is pushed back: a "|" starts the next command, and a line
// break is passed over by the scanner.
inline void TextXYFields(Reader& src, Writer& dst) {
  dst.Put(' ');
  WritePoint(src, dst);
  dst.Write(" \"");
  CopyText(src, dst, kLineOrBar, PushBack::kYes);
  dst.Put('"');
}

}  // namespace vscr
