// The text window and text placed at a point. Each writes what follows its
// record's heading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "vscr/field_reader.h"
#include "vscr/listing_text.h"
#include "vscr/record.h"

namespace vscr {

// The wrap flag and the size code are single characters, not numbers.
inline constexpr std::string_view kWraps[] = {"wrap:NO ", "wrap:YES "};
inline constexpr std::string_view kSizes[] = {
    "font:8x8 x:0-79 y:0-42",  "font:7x8 x:0-90 y:0-42",   "font:8x14 x:0-79 y:0-24",
    "font:7x14 x:0-90 y:0-24", "font:16x14 x:0-39 y:0-24",
};
inline constexpr std::string_view kUnknownWrap = "Unknown parameter for WRAP!";
inline constexpr std::string_view kUnknownSize = "Unknown parameter for SIZE!";

template <std::size_t N>
std::string_view Choice(const std::string_view (&texts)[N], int c, std::string_view unknown) {
  const int i = c - '0';
  return i >= 0 && i < static_cast<int>(N) ? texts[i] : unknown;
}

// The longest of `texts` and `unknown`.
template <std::size_t N>
constexpr std::size_t Longest(const std::string_view (&texts)[N], std::string_view unknown) {
  std::size_t most = unknown.size();
  for (std::string_view t : texts) most = std::max(most, t.size());
  return most;
}

struct TextWindowFields {
  static constexpr std::size_t kMaxSize =
      1 + kMaxCornersText + Longest(kWraps, kUnknownWrap) + Longest(kSizes, kUnknownSize);
  static void Write(Reader& src, Writer& dst) {
    dst.Put(' ');
    WriteCorners(src, dst);
    dst.Write(Choice(kWraps, RawChar(src), kUnknownWrap));
    dst.Write(Choice(kSizes, RawChar(src), kUnknownSize));
  }
};

// The terminator is pushed back: a "|" starts the next command, and a line
// break is passed over by the scanner.
struct TextXYFields {
  static constexpr std::size_t kMaxSize = TextSize(" ", " \"", "\"") + kMaxPointText;
  static void Write(Reader& src, Writer& dst) {
    dst.Put(' ');
    WritePoint(src, dst);
    dst.Write(" \"");
    CopyText(src, dst, kLineOrBar, PushBack::kYes);
    dst.Put('"');
  }
};

}  // namespace vscr
