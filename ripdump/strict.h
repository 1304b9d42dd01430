// The strict check's warnings: what the protocol accepts but an author
// seldom means. A last number cut short by the end of its command; a value
// past the last the protocol gives it (a colour past 15, a master colour
// past 63, a font past 10, a fill pattern past 11, a write mode past 1, a
// point past the screen's 639 x 349); a region of no width or height, or
// with its corners the wrong way round; a command after NO_MORE. What is
// checked of each command is data, a row each; a command of no row costs
// nothing, and the rows checked are compiled into the reading of theirs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "reading/command.h"
#include "reading/commands.h"
#include "ripdump/listing.h"
#include "ripdump/output.h"

namespace ripdump::strict {

using reading::Position;

// How far a number may go.
enum class Limit : std::uint8_t { kNone, kColor, kMaster, kFont, kPattern, kWriteMode, kX, kY };

struct LimitWords {
  std::uint64_t most;
  std::string_view last;  // what the most is
};
inline constexpr LimitWords kLimitWords[] = {
    {0, ""},
    {15, "the last colour of the palette"},
    {63, "the last colour of the master palette"},
    {10, "the last font"},
    {11, "the last fill pattern"},
    {1, "the last write mode"},
    {639, "the last x of the screen"},
    {349, "the last y of the screen"},
};

// What is checked of a command: the limit of each parameter (of a point
// list, of its points' x and y), and the corners of a region.
struct RowRules {
  std::array<Limit, kMaxParams> limits{};
  bool region = false;
  std::array<std::uint8_t, 4> corners{};  // x0, y0, x1, y1
  bool zero_size = false;                 // a region of no width or height is warned of too
};

constexpr Limit LimitNamed(std::string_view name) {
  constexpr std::pair<std::string_view, Limit> kNames[] = {{"color", Limit::kColor},
                                                           {"master", Limit::kMaster},
                                                           {"font", Limit::kFont},
                                                           {"pattern", Limit::kPattern},
                                                           {"write_mode", Limit::kWriteMode},
                                                           {"x", Limit::kX},
                                                           {"y", Limit::kY},
                                                           {"xy", Limit::kX}};
  for (const auto& [n, limit] : kNames) {
    if (reading::Same(n, name)) return limit;
  }
  throw "no such limit";
}

// The rules of the command `name`: "param:limit ..." (a point list's
// limit is "xy"), and the region's corners, "x0 y0 x1 y1", or "".
consteval std::pair<std::size_t, RowRules> Rules(std::string_view name, std::string_view limits,
                                                 std::string_view region = "",
                                                 bool zero_size = true) {
  const std::size_t r = reading::RowOf(name);
  const CommandRow& row = kCommandRows[r];
  const auto param = [&row](std::string_view p) {
    for (std::size_t i = 0; i < row.count; ++i) {
      if (reading::Same(row.param_array[i].name, p)) return i;
    }
    throw "no parameter of that name";
  };
  const auto words = [](std::string_view text, auto each) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = at;
      while (end < text.size() && text[end] != ' ') ++end;
      if (end > at) each(text.substr(at, end - at));
      at = end + 1;
    }
  };
  RowRules rules;
  words(limits, [&](std::string_view w) {
    std::size_t colon = 0;
    while (colon < w.size() && w[colon] != ':') ++colon;
    if (colon == w.size()) throw "a limit is param:limit";
    const std::size_t i = param(w.substr(0, colon));
    if ((row.param_array[i].kind == Kind::kPoints) != reading::Same(w.substr(colon + 1), "xy"))
      throw "a point list's limit is xy, and only its";
    rules.limits[i] = LimitNamed(w.substr(colon + 1));
  });
  std::size_t corner = 0;
  words(region, [&](std::string_view w) {
    if (corner == 4) throw "a region has four corners' numbers";
    rules.corners[corner++] = static_cast<std::uint8_t>(param(w));
  });
  if (corner != 0 && corner != 4) throw "a region has four corners' numbers";
  rules.region = corner == 4;
  rules.zero_size = zero_size;
  return {r, rules};
}

// clang-format off
inline constexpr std::pair<std::size_t, RowRules> kRuleList[] = {
    Rules("TEXT_WINDOW", "", "x0 y0 x1 y1", false),
    Rules("VIEWPORT", "x0:x y0:y x1:x y1:y", "x0 y0 x1 y1", false),
    Rules("COLOR", "color:color"),
    Rules("SET_PALETTE", "c1:master c2:master c3:master c4:master c5:master c6:master c7:master c8:master c9:master c10:master c11:master c12:master c13:master c14:master c15:master c16:master"),
    Rules("ONE_PALETTE", "color:color value:master"),
    Rules("WRITE_MODE", "mode:write_mode"),
    Rules("MOVE", "x:x y:y"),
    Rules("TEXT_XY", "x:x y:y"),
    Rules("FONT_STYLE", "font:font"),
    Rules("PIXEL", "x:x y:y"),
    Rules("LINE", "x0:x y0:y x1:x y1:y"),
    Rules("RECTANGLE", "x0:x y0:y x1:x y1:y"),
    Rules("BAR", "x0:x y0:y x1:x y1:y"),
    Rules("CIRCLE", "x_center:x y_center:y"),
    Rules("OVAL", "x:x y:y"),
    Rules("FILLED_OVAL", "x_center:x y_center:y"),
    Rules("ARC", "x:x y:y"),
    Rules("OVAL_ARC", "x:x y:y"),
    Rules("PIE_SLICE", "x:x y:y"),
    Rules("OVAL_PIE_SLICE", "x:x y:y"),
    Rules("BEZIER", "x1:x y1:y x2:x y2:y x3:x y3:y x4:x y4:y"),
    Rules("POLYGON", "points:xy"),
    Rules("FILL_POLYGON", "points:xy"),
    Rules("POLYLINE", "points:xy"),
    Rules("FILL", "x:x y:y border:color"),
    Rules("FILL_STYLE", "pattern:pattern color:color"),
    Rules("FILL_PATTERN", "col:color"),
    Rules("MOUSE", "x0:x y0:y x1:x y1:y", "x0 y0 x1 y1"),
    Rules("BEGIN_TEXT", "x1:x y1:y x2:x y2:y", "x1 y1 x2 y2"),
    Rules("GET_IMAGE", "x0:x y0:y x1:x y1:y", "x0 y0 x1 y1"),
    Rules("PUT_IMAGE", "x:x y:y"),
    Rules("LOAD_ICON", "x:x y:y"),
    Rules("BUTTON_STYLE", "dfore:color dback:color bright:color dark:color surface:color uline_col:color corner_col:color"),
    Rules("BUTTON", "x0:x y0:y x1:x y1:y", "x0 y0 x1 y1"),
    Rules("COPY_REGION", "x0:x y0:y x1:x y1:y dest_line:y", "x0 y0 x1 y1"),
};
// clang-format on

inline constexpr std::array<RowRules, kCommandCount> kRules = [] {
  std::array<RowRules, kCommandCount> t{};
  for (const auto& [row, rules] : kRuleList) t[row] = rules;
  return t;
}();

// What a button style says of the buttons after it.
inline constexpr std::size_t kButtonStyle = reading::RowOf("BUTTON_STYLE");
inline constexpr std::size_t kStyleFlags = reading::ParamOf(kButtonStyle, "flags");
inline constexpr std::size_t kStyleWidth = reading::ParamOf(kButtonStyle, "wid");
inline constexpr std::size_t kStyleHeight = reading::ParamOf(kButtonStyle, "hgt");

// What the strict check keeps from one command to the next.
struct State {
  std::uint64_t no_more_line = 0;  // of the NO_MORE the commands follow, or 0
  // The button style in force sizes each button by its own corners: a
  // plain button, with no width and height of its own. Other buttons take
  // their size from the style or the icon, and their second corner is
  // unused.
  bool buttons_by_corners = false;
};

// The digits of a row's parameters before `param`.
constexpr std::size_t DigitsBefore(const CommandRow& row, std::size_t param) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < param; ++i) n += row.param_array[i].width;
  return n;
}

// Where the byte `past` bytes after the bar of `c` stands, or with kAtBar
// the bar. A command that a continuation splits is pointed at by its bar.
// (A command read straight from the block carries no introducer nor row:
// its row's are known when compiling.)
inline constexpr std::size_t kAtBar = ~std::size_t{0};
Position PlaceOf(const Command& c, std::size_t past);

// Whether a region is of no width or height (when `zero_size`), or has its
// corners the wrong way round.
IO_INLINE bool RegionOff(const Command& c, const RowRules& rules) {
  const std::uint64_t x0 = c.values[rules.corners[0]], y0 = c.values[rules.corners[1]];
  const std::uint64_t x1 = c.values[rules.corners[2]], y1 = c.values[rules.corners[3]];
  return x1 < x0 || y1 < y0 || (rules.zero_size && (x1 == x0 || y1 == y0));
}

// The words of each warning.
std::string CutShort(const CommandRow& row, const Command& c);
std::string PastLimit(std::string_view what, std::uint64_t v, Limit limit);
std::string PointPastLimit(std::size_t point, bool y, std::uint64_t v);
std::string RegionFault(const CommandRow& row, const Command& c, const RowRules& rules);
std::string AfterNoMore(std::uint64_t line);

// The warning of the parameter kParam of `c`, of row kRow, if any.
template <std::size_t kRow, std::size_t kParam, class Warn>
IO_INLINE void CheckParam(const Command& c, Warn& warn) {
  constexpr Limit kLimit = kRules[kRow].limits[kParam];
  constexpr const CommandRow& kRowOf = kCommandRows[kRow];
  constexpr std::size_t kBefore = 1 + kRowOf.cmd.size() + DigitsBefore(kRowOf, kParam);
  if constexpr (kLimit == Limit::kNone) {
    return;
  } else if constexpr (kRowOf.param_array[kParam].kind == Kind::kPoints) {
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      const Point p = c.points[i];
      if (p.x > kLimitWords[static_cast<std::size_t>(Limit::kX)].most) [[unlikely]]
        warn(PlaceOf(c, kBefore + 4 * i), PointPastLimit(i, false, p.x));
      if (p.y > kLimitWords[static_cast<std::size_t>(Limit::kY)].most) [[unlikely]]
        warn(PlaceOf(c, kBefore + 4 * i + 2), PointPastLimit(i, true, p.y));
    }
  } else {
    constexpr std::uint64_t kMost = kLimitWords[static_cast<std::size_t>(kLimit)].most;
    if (c.values[kParam] > kMost) [[unlikely]]
      warn(PlaceOf(c, kBefore),
           PastLimit(kRowOf.param_array[kParam].name, c.values[kParam], kLimit));
  }
}

// Hands each warning of `c`, a well-formed command of row kRow, to
// `warn(position, reason)`, and keeps in `state` what the next commands
// are checked against.
template <std::size_t kRow, class Warn>
IO_INLINE void Check(const Command& c, State& state, Warn&& warn) {
  constexpr const RowRules& kThese = kRules[kRow];
  constexpr const CommandRow& kRowOf = kCommandRows[kRow];
  constexpr std::size_t kIntroducer = 1 + kRowOf.cmd.size();  // and the bar
  if constexpr (kRow == reading::RowOf("NO_MORE")) {
    if (state.no_more_line == 0) state.no_more_line = c.line;
    return;
  } else {
    if (state.no_more_line != 0) [[unlikely]] {
      warn(PlaceOf(c, kAtBar), AfterNoMore(state.no_more_line));
      state.no_more_line = 0;
    }
  }
  if constexpr (kRowOf.short_last) {
    if (c.cut != 0) [[unlikely]]
      warn(PlaceOf(c, kIntroducer + DigitsBefore(kRowOf, kRowOf.count - 1) + c.cut),
           CutShort(kRowOf, c));
  }
  [&]<std::size_t... kParam>(std::index_sequence<kParam...>) IO_INLINE_LAMBDA {
    (CheckParam<kRow, kParam>(c, warn), ...);
  }
  (std::make_index_sequence<kCommandRows[kRow].count>{});
  if constexpr (kThese.region) {
    bool checked = true;
    if constexpr (kRow == reading::RowOf("BUTTON")) checked = state.buttons_by_corners;
    if (checked && RegionOff(c, kThese)) [[unlikely]]
      warn(PlaceOf(c, kIntroducer + DigitsBefore(kRowOf, kThese.corners[0])),
           RegionFault(kRowOf, c, kThese));
  }
  if constexpr (kRow == kButtonStyle) {
    constexpr std::size_t kPlain = 256;
    state.buttons_by_corners = (c.values[kStyleFlags] & kPlain) != 0 &&
                               c.values[kStyleWidth] == 0 && c.values[kStyleHeight] == 0;
  }
}

}  // namespace ripdump::strict
