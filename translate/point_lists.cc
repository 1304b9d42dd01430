// Polygons, filled polygons and polylines: a count, then that many points,
// joined by "to" and wrapped five entries to a line. The three differ only
// in their texts.
#include <algorithm>
#include <string_view>

#include "decode/field_reader.h"
#include "translate/points.h"
#include "translate/rows.h"

namespace vscr {
namespace {

struct PointList {
  std::string_view heading;
  std::string_view continuation;  // a line break and the heading's width in spaces
  std::string_view last_suffix;   // after the last point: "<--" closes a figure
};

constexpr PointList kPolygon{"\nPOLYGON: ", "\n         ", "<--"};
constexpr PointList kFilledPolygon{"\nPG_FILL: ", "\n         ", "<--"};
constexpr PointList kPolyline{"\nPOLYLINE: ", "\n          ", ""};

constexpr int kPointsPerLine = 5;

// A count of 0 or less still reads and writes one point. The points are
// taken off the script a line at a time.
template <const PointList& kList>
void TranslatePoints(Reader& src, Writer& dst) {
  dst.Write(kList.heading);
  for (int left = std::max(MegaNum(src, 2), 1);;) {
    const int on_line = std::min(left, kPointsPerLine);
    left -= on_line;
    char spare[4 * kPointsPerLine];
    const char* digits = src.Take(4 * static_cast<std::size_t>(on_line), spare);
    for (int i = 1; i < on_line; ++i, digits += 4) {
      WritePoint(digits, dst);
      dst.Write(" to ");
    }
    WritePoint(digits, dst);
    if (left == 0) break;
    dst.Write(" to ");
    dst.Write(kList.continuation);
    dst.MakeRoom();  // enough for the next line
  }
  dst.Write(kList.last_suffix);
}

constexpr CommandRow kRows[] = {
    kCommand<0, 'P', TranslatePoints<kPolygon>>,
    kCommand<0, 'p', TranslatePoints<kFilledPolygon>>,
    kCommand<0, 'l', TranslatePoints<kPolyline>>,
};

}  // namespace

std::span<const CommandRow> PointListRows() { return kRows; }

}  // namespace vscr
