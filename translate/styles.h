// The drawing state: colour, flood fill, fill pattern and font, by name.
// Each writes what follows its record's heading.
#pragma once

#include "decode/field_reader.h"
#include "translate/listing_text.h"
#include "translate/vocabulary.h"

namespace vscr {

inline void ColorFields(Reader& src, Writer& dst) { WriteName(dst, colors, MegaNum(src, 2)); }

inline void FillFields(Reader& src, Writer& dst) {
  dst.Put(' ');
  WritePoint(src, dst);
  dst.Write(" B:");
  WriteName(dst, colors, MegaNum(src, 2));
}

inline void FillStyleFields(Reader& src, Writer& dst) {
  WriteName(dst, patterns, MegaNum(src, 2));
  dst.Write(", border_color:");
  WriteName(dst, colors, MegaNum(src, 2));
}

// The command carries a fourth field, two reserved characters, which is left
// for the scanner to pass over.
inline void FontStyleFields(Reader& src, Writer& dst) {
  WriteName(dst, fonts, MegaNum(src, 2));
  dst.Write(MegaNum(src, 2) == 0 ? " dir:HORIZONTAL S:x" : " dir:VERTICAL S:x");
  WriteNumber(dst, MegaNum(src, 2));
}

}  // namespace vscr
