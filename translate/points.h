// Bracketed points, as most records show their coordinates.
#pragma once

#include "decode/field_reader.h"

namespace vscr {

// Reads x and y and writes "[x,y]".
inline void WritePoint(Reader& src, Writer& dst) {
  char spare[4];
  const char* digits = src.Take(4, spare);
  dst.Put('[');
  dst.TabledNumber(PairValue(digits));
  dst.Put(',');
  dst.TabledNumber(PairValue(digits + 2));
  dst.Put(']');
}

// Reads two corners and writes "[x0,y0] to [x1,y1] ".
inline void WriteCorners(Reader& src, Writer& dst) {
  WritePoint(src, dst);
  dst.Write(" to ");
  WritePoint(src, dst);
  dst.Put(' ');
}

}  // namespace vscr
