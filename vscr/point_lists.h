// Polygons, filled polygons and polylines: a count, then that many points,
// joined by "to" and wrapped five entries to a line, continuation lines
// indented to line up under the first point.
#pragma once

#include <algorithm>
#include <string_view>

#include "vscr/field_reader.h"
#include "vscr/listing_text.h"
#include "vscr/record.h"

namespace vscr {

// The record `kName`, closed by `kEnd` after the last point.
template <FixedString kName, FixedString kEnd>
struct PointList {
  static constexpr std::string_view kRecord = kName.view();
  static constexpr int kPointsPerLine = 5;
  static constexpr std::size_t kLineTake = 4 * kPointsPerLine;  // the digits of a line of points
  // A line break and as many spaces as "NAME: " takes.
  static constexpr auto kContinuation = [] {
    std::array<char, kName.view().size() + 3> t{};
    t.fill(' ');
    t[0] = '\n';
    return t;
  }();

  // The most points a count can ask for, each but the last followed by
  // " to ", and a line of them closed by a continuation.
  static constexpr std::size_t kMaxPoints = kPairMax;
  static constexpr std::size_t kMaxRecord =
      TextSize("\n", kRecord, ": ", kEnd.view()) + kMaxPoints * kMaxPointText +
      (kMaxPoints - 1) * TextSize(" to ") +
      (kMaxPoints - 1) / std::size_t{kPointsPerLine} * kContinuation.size();

  // A count of 0 or less still reads and writes one point. The points are
  // taken off the script a line at a time.
  static void Translate(Reader& src, Writer& dst) {
    WriteConstant<Joined<"\n", kName, ": ">::view>(dst);
    for (int left = std::max(MegaNum(src, 2), 1);;) {
      const int on_line = std::min(left, kPointsPerLine);
      left -= on_line;
      const char* digits = src.Take<kLineTake>(4 * static_cast<std::size_t>(on_line));
      for (int i = 1; i < on_line; ++i, digits += 4) {
        WritePoint(dst, digits);
        dst.Write(" to ");
      }
      WritePoint(dst, digits);
      if (left == 0) break;
      dst.Write(" to ");
      dst.Write({kContinuation.data(), kContinuation.size()});
    }
    dst.Write(kEnd.view());
  }
};

}  // namespace vscr
