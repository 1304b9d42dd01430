// Polygons, filled polygons and polylines: a count, then that many points,
// joined by "to" and wrapped five entries to a line. The three differ only
// in their texts.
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

// A count of 0 or less still reads and writes one point.
template <const PointList& kList>
void TranslatePoints(Reader& src, Writer& dst) {
  dst.Write(kList.heading);
  int before_last = MegaNum(src, 2) - 1;
  for (int on_line = 0; before_last > 0; --before_last, ++on_line) {
    dst.MakeRoom();
    WritePoint(src, dst);
    dst.Write(" to ");
    if (on_line == 4) {
      dst.Write(kList.continuation);
      on_line = -1;
    }
  }
  dst.MakeRoom();
  WritePoint(src, dst);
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
