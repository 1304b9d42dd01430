// How the text format shows each command, as rows: the names of the small
// numbers that stand for a choice and of the bits of each set of flags,
// and for each command the words around its parameters and how each is
// shown. Worked out and checked when compiling; text_listing.cc writes by
// them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "rip/vocabulary.h"
#include "ripdump/output.h"

namespace ripdump::text_rows {

// The names of the other small numbers, as the protocol gives their
// meanings, and of the bits of each set of flags, lowest first.
// clang-format off
inline constexpr std::string_view kYesNo[] = {"NO", "YES"};
// FONT_STYLE's fonts as the terminal numbers them, BGI's order: the bitmap
// font, then the ten stroke fonts. (vscr's 1994 names leave out SIMPLEX,
// and so name 6 to 9 one place off and 10 not at all; vscr keeps them.)
inline constexpr std::string_view kFonts[] = {"DEFAULT", "TRIPLEX", "SMALL", "SANS_SERIF", "GOTHIC", "SCRIPT", "SIMPLEX", "T_SCRIPT", "COMPLEX", "EUROPEAN", "BOLD"};
inline constexpr std::string_view kTextSizes[] = {"8x8", "7x8", "8x14", "7x14", "16x14"};
inline constexpr std::string_view kWriteModes[] = {"COPY", "XOR"};
inline constexpr std::string_view kPutModes[] = {"COPY", "XOR", "OR", "AND", "NOT"};
inline constexpr std::string_view kLineStyles[] = {"SOLID", "DOTTED", "CENTER", "DASHED", "USER"};
inline constexpr std::string_view kDirections[] = {"HORIZONTAL", "VERTICAL"};
inline constexpr std::string_view kQueryModes[] = {"NOW", "GRAPHICS_CLICK", "TEXT_CLICK"};
inline constexpr std::string_view kFileQueryModes[] = {"EXISTS", "EXISTS_CR", "SIZE", "SIZE_DATE_TIME", "NAME_SIZE_DATE_TIME"};
inline constexpr std::string_view kTransferModes[] = {"DOWNLOAD", "UPLOAD"};
inline constexpr std::string_view kProtocols[] = {"XMODEM_CHECKSUM", "XMODEM_CRC", "XMODEM_1K", "XMODEM_1K_G", "KERMIT", "YMODEM_BATCH", "YMODEM_G", "ZMODEM"};
inline constexpr std::string_view kButtonStyleFlags[] = {"CLIPBOARD", "INVERTIBLE", "RESET_SCREEN", "CHISEL", "RECESSED", "DROP_SHADOW", "AUTO_STAMP", "ICON", "PLAIN", "BEVEL", "MOUSE", "UNDERLINE_HOTKEY", "HOT_ICONS", "ADJUST_VERTICAL", "RADIO_GROUP", "SUNKEN"};
inline constexpr std::string_view kButtonStyleFlags2[] = {"CHECK_BOX", "HIGHLIGHT_HOTKEY", "EXPLODE", "LEFT_JUSTIFY", "RIGHT_JUSTIFY"};
inline constexpr std::string_view kButtonFlags[] = {"SELECTED", "DEFAULT"};
inline constexpr std::string_view kDefineFlags[] = {"SAVE", "NO_BLANK", "NON_INTERACTIVE"};
// clang-format on

// How a parameter is shown.
enum class Show : std::uint8_t {
  kNumber,
  kPoint,     // two numbers as [x,y]
  kPoints,    // a point list: [x,y] to [x,y] ...
  kText,      // quoted
  kName,      // from a vocabulary; UNKNOWN(n) for a value it has no name for
  kColor,     // a palette entry: by its name, or as it stands once the palette changed it
  kFlags,     // the names of the bits set, joined by "+"; NONE for none
  kHotkey,    // a character code, as the character where it can be shown
  kHex,       // 0x and as many hexadecimal digits as the number has digits at least
  kReserved,  // " name:n", and nothing when it is 0
};

struct Vocabulary {
  std::string_view kind;
  Show show;
  std::span<const std::string_view> names;
};

inline constexpr Vocabulary kVocabularies[] = {
    {"color", Show::kColor, rip::kColors},
    {"entry", Show::kName, rip::kColors},  // the entry a palette command sets
    {"pattern", Show::kName, rip::kPatterns},
    {"font", Show::kName, kFonts},
    {"orient", Show::kName, rip::kOrients},
    {"yes_no", Show::kName, kYesNo},
    {"text_size", Show::kName, kTextSizes},
    {"write_mode", Show::kName, kWriteModes},
    {"put_mode", Show::kName, kPutModes},
    {"line_style", Show::kName, kLineStyles},
    {"direction", Show::kName, kDirections},
    {"query_mode", Show::kName, kQueryModes},
    {"file_query", Show::kName, kFileQueryModes},
    {"transfer", Show::kName, kTransferModes},
    {"protocol", Show::kName, kProtocols},
    {"style_flags", Show::kFlags, kButtonStyleFlags},
    {"style_flags2", Show::kFlags, kButtonStyleFlags2},
    {"button_flags", Show::kFlags, kButtonFlags},
    {"define_flags", Show::kFlags, kDefineFlags},
    {"hotkey", Show::kHotkey, {}},
    {"hex", Show::kHex, {}},
    {"reserved", Show::kReserved, {}},
};

// The names again, each padded to be written in one or two stores.
inline constexpr std::size_t kMostNames = 16;
using PaddedNames = std::array<Padded<32>, kMostNames>;
inline constexpr auto kPaddedNames = [] {
  std::array<PaddedNames, std::size(kVocabularies)> t{};
  for (std::size_t v = 0; v < std::size(kVocabularies); ++v) {
    if (kVocabularies[v].names.size() > kMostNames) throw "too many names";
    for (std::size_t i = 0; i < kVocabularies[v].names.size(); ++i) {
      t[v][i] = Pad<32>(kVocabularies[v].names[i]);
    }
  }
  return t;
}();

struct Item {
  Padded<16> before;  // the words before the parameter
  Show show = Show::kNumber;
  std::uint8_t param = 0;
  std::uint8_t y = 0;           // a point's second number
  std::uint8_t vocabulary = 0;  // kVocabularies' row
};

struct Presentation {
  std::size_t row = 0;
  Padded<32> name;
  std::array<Item, kMaxParams> items{};
  std::size_t count = 0;
};

using reading::ParamOf;
using reading::RowOf;
using reading::Same;

// How the command `name` is shown after its name: words, and each
// parameter in braces, in the row's order: {x} by its kind, {x,y} a point,
// {x:kind} as one of kVocabularies says.
consteval Presentation Present(std::string_view name, std::string_view layout) {
  Presentation p;
  p.row = RowOf(name);
  const CommandRow& row = kCommandRows[p.row];
  p.name = Pad<32>(name);
  std::size_t next = 0;  // the parameter the next item must show
  std::size_t at = 0;
  while (at < layout.size()) {
    std::size_t open = at;
    while (open < layout.size() && layout[open] != '{') ++open;
    if (open == layout.size()) throw "words after the last parameter";
    std::size_t close = open;
    while (close < layout.size() && layout[close] != '}') ++close;
    if (close == layout.size()) throw "a brace is not closed";
    const std::string_view inside = layout.substr(open + 1, close - open - 1);
    Item item;
    item.before = Pad<16>(layout.substr(at, open - at));
    std::size_t mark = 0;
    while (mark < inside.size() && inside[mark] != ',' && inside[mark] != ':') ++mark;
    item.param = static_cast<std::uint8_t>(ParamOf(p.row, inside.substr(0, mark)));
    const Param& param = row.param_array[item.param];
    if (mark == inside.size()) {
      item.show = param.kind == Kind::kText     ? Show::kText
                  : param.kind == Kind::kPoints ? Show::kPoints
                                                : Show::kNumber;
    } else if (inside[mark] == ',') {
      item.show = Show::kPoint;
      item.y = static_cast<std::uint8_t>(ParamOf(p.row, inside.substr(mark + 1)));
      if (item.y != item.param + 1) throw "a point is two parameters in a row";
      if (param.width != 2 || row.param_array[item.y].width != 2)
        throw "a point is two 2-digit numbers";
    } else {
      const std::string_view kind = inside.substr(mark + 1);
      while (item.vocabulary < std::size(kVocabularies) &&
             !Same(kVocabularies[item.vocabulary].kind, kind))
        ++item.vocabulary;
      if (item.vocabulary == std::size(kVocabularies)) throw "no such way to show a number";
      item.show = kVocabularies[item.vocabulary].show;
    }
    if (item.show != Show::kText && item.show != Show::kPoints && param.kind != Kind::kNumber)
      throw "only a number is shown so";
    if (item.param != next) throw "every parameter is shown, once, in the row's order";
    next = (item.show == Show::kPoint ? item.y : item.param) + 1u;
    p.items[p.count++] = item;
    at = close + 1;
  }
  if (next != row.count) throw "every parameter is shown, once, in the row's order";
  return p;
}

// One command to a line, in the table's order.
// clang-format off
inline constexpr Presentation kPresentations[] = {
    Present("TEXT_WINDOW", " {x0,y0} to {x1,y1} wrap:{wrap:yes_no} size:{size:text_size}"),
    Present("VIEWPORT", " {x0,y0} to {x1,y1}"),
    Present("RESET_WINDOWS", ""),
    Present("ERASE_WINDOW", ""),
    Present("ERASE_VIEW", ""),
    Present("GOTOXY", " {x,y}"),
    Present("HOME", ""),
    Present("ERASE_EOL", ""),
    Present("COLOR", " {color:color}"),
    Present("SET_PALETTE", " {c1} {c2} {c3} {c4} {c5} {c6} {c7} {c8} {c9} {c10} {c11} {c12} {c13} {c14} {c15} {c16}"),
    Present("ONE_PALETTE", " {color:entry} value:{value}"),
    Present("WRITE_MODE", " {mode:write_mode}"),
    Present("MOVE", " {x,y}"),
    Present("TEXT", " {text_string}"),
    Present("TEXT_XY", " {x,y} {text_string}"),
    Present("FONT_STYLE", " {font:font} direction:{direction:direction} size:{size}{res:reserved}"),
    Present("PIXEL", " {x,y}"),
    Present("LINE", " {x0,y0} to {x1,y1}"),
    Present("RECTANGLE", " {x0,y0} to {x1,y1}"),
    Present("BAR", " {x0,y0} to {x1,y1}"),
    Present("CIRCLE", " {x_center,y_center} radius:{radius}"),
    Present("OVAL", " {x,y} start:{st_ang} end:{end_ang} X-radius:{x_rad} Y-radius:{y_rad}"),
    Present("FILLED_OVAL", " {x_center,y_center} X-radius:{x_rad} Y-radius:{y_rad}"),
    Present("ARC", " {x,y} start:{start_ang} end:{end_ang} radius:{radius}"),
    Present("OVAL_ARC", " {x,y} start:{st_ang} end:{e_ang} X-radius:{radx} Y-radius:{rady}"),
    Present("PIE_SLICE", " {x,y} start:{start_ang} end:{end_ang} radius:{radius}"),
    Present("OVAL_PIE_SLICE", " {x,y} start:{st_ang} end:{e_ang} X-radius:{radx} Y-radius:{rady}"),
    Present("BEZIER", " {x1,y1} via {x2,y2} and {x3,y3} to {x4,y4} segments:{cnt}"),
    Present("POLYGON", " npoints:{npoints}{points}"),
    Present("FILL_POLYGON", " npoints:{npoints}{points}"),
    Present("POLYLINE", " npoints:{npoints}{points}"),
    Present("FILL", " {x,y} border:{border:color}"),
    Present("LINE_STYLE", " {style:line_style} user_pat:{user_pat:hex} thick:{thick}"),
    Present("FILL_STYLE", " {pattern:pattern} color:{color:color}"),
    Present("FILL_PATTERN", " rows:{c1:hex},{c2:hex},{c3:hex},{c4:hex},{c5:hex},{c6:hex},{c7:hex},{c8:hex} color:{col:color}"),
    Present("MOUSE", "{num:reserved} {x0,y0} to {x1,y1} clk:{clk:yes_no} clr:{clr:yes_no}{res:reserved} {text}"),
    Present("KILL_MOUSE_FIELDS", ""),
    Present("BEGIN_TEXT", " {x1,y1} to {x2,y2}{res:reserved}"),
    Present("REGION_TEXT", " justify:{justify:yes_no} {text_string}"),
    Present("END_TEXT", ""),
    Present("GET_IMAGE", " {x0,y0} to {x1,y1}{res:reserved}"),
    Present("PUT_IMAGE", " {x,y} mode:{mode:put_mode}{res:reserved}"),
    Present("WRITE_ICON", "{res:reserved} {filename}"),
    Present("LOAD_ICON", " {x,y} mode:{mode:put_mode} clipboard:{clipboard:yes_no}{res:reserved} {filename}"),
    Present("BUTTON_STYLE", " wid:{wid} hgt:{hgt} orient:{orient:orient} flags:{flags:style_flags} bevsize:{bevsize} dfore:{dfore:color} dback:{dback:color} bright:{bright:color} dark:{dark:color} surface:{surface:color} grp_no:{grp_no} flags2:{flags2:style_flags2} uline_col:{uline_col:color} corner_col:{corner_col:color}{res:reserved}"),
    Present("BUTTON", " {x0,y0} to {x1,y1} hotkey:{hotkey:hotkey} flags:{flags:button_flags}{res:reserved} {text}"),
    Present("DEFINE", " flags:{flags:define_flags}{res:reserved} {text}"),
    Present("QUERY", " mode:{mode:query_mode}{res:reserved} {text}"),
    Present("COPY_REGION", " {x0,y0} to {x1,y1}{res:reserved} dest_line:{dest_line}"),
    Present("READ_SCENE", "{res:reserved} {filename}"),
    Present("FILE_QUERY", " mode:{mode:file_query}{res:reserved} {filename}"),
    Present("ENTER_BLOCK_MODE", " mode:{mode:transfer} proto:{proto:protocol} file_type:{file_type}{res:reserved} {filename}"),
    Present("NO_MORE", ""),
};
// clang-format on

// The vocabulary of the palette's colours.
inline constexpr std::uint8_t kColorNames = 0;
static_assert(Same(kVocabularies[kColorNames].kind, "color"));

inline constexpr bool InTableOrder() {
  if (std::size(kPresentations) != kCommandCount) return false;
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    if (kPresentations[i].row != i) return false;
  }
  return true;
}
static_assert(InTableOrder(), "one presentation for each command, in the table's order");

}  // namespace ripdump::text_rows
