// The drawing state: colour, flood fill, fill pattern and font, by name.
// Each writes what follows its record's heading.
#pragma once

#include <cstddef>

#include "vscr/field_reader.h"
#include "vscr/listing_text.h"
#include "vscr/record.h"
#include "vscr/vocabulary.h"

namespace vscr {

struct ColorFields {
  static constexpr std::size_t kMaxSize = kMaxNameText;
  static void Write(Reader& src, Writer& dst) { WriteName(dst, colors, MegaNum(src, 2)); }
};

struct FillFields {
  static constexpr std::size_t kMaxSize = TextSize(" ", " B:") + kMaxPointText + kMaxNameText;
  static void Write(Reader& src, Writer& dst) {
    dst.Put(' ');
    WritePoint(src, dst);
    dst.Write(" B:");
    WriteName(dst, colors, MegaNum(src, 2));
  }
};

struct FillStyleFields {
  static constexpr std::size_t kMaxSize = TextSize(", border_color:") + 2 * kMaxNameText;
  static void Write(Reader& src, Writer& dst) {
    WriteName(dst, patterns, MegaNum(src, 2));
    dst.Write(", border_color:");
    WriteName(dst, colors, MegaNum(src, 2));
  }
};

// The command carries a fourth field, two reserved characters, which is left
// for the scanner to pass over.
struct FontStyleFields {
  static constexpr std::size_t kMaxSize =
      kMaxNameText + TextSize(" dir:HORIZONTAL S:x") + kMaxPairText;
  static void Write(Reader& src, Writer& dst) {
    WriteName(dst, fonts, MegaNum(src, 2));
    dst.Write(MegaNum(src, 2) == 0 ? " dir:HORIZONTAL S:x" : " dir:VERTICAL S:x");
    WriteNumber(dst, MegaNum(src, 2));
  }
};

}  // namespace vscr
