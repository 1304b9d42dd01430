// Bracketed points, as most records show their coordinates.
#pragma once

#include "decode/field_reader.h"

namespace vscr {

// Writes the point whose x and y are the four characters at `digits`, as
// "[x,y]".
inline void WritePoint(const char* digits, Writer& dst) {
  dst.Put('[');
  WritePair(digits, dst);
  WritePair(digits + 2, dst);
  dst.Unput();
  dst.Put(']');
}

// Reads x and y and writes "[x,y]".
inline void WritePoint(Reader& src, Writer& dst) {
  char spare[4];
  WritePoint(src.Take(4, spare), dst);
}

// Reads two corners and writes "[x0,y0] to [x1,y1] ".
inline void WriteCorners(Reader& src, Writer& dst) {
  WritePoint(src, dst);
  dst.Write(" to ");
  WritePoint(src, dst);
  dst.Put(' ');
}

}  // namespace vscr
