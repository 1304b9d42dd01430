// Every command of RIPscrip 1.54 in one table, a row each: its introducer
// (level digits and type character), its name, and its parameters as data,
// in the order they stand in a script. The reading and every consumer of it
// are driven by these rows; each row is checked when compiling.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace reading {

enum class Kind : std::uint8_t {
  kNumber,  // a MegaNum: a fixed number of base-36 digits, 0-9 and A-Z
  kText,    // free text to the end of the command; always the last parameter
  kPoints,  // as many (x, y) pairs of 2-digit MegaNums as the count before it says
};

struct Param {
  std::string_view name;
  Kind kind = Kind::kNumber;
  std::uint8_t width = 0;  // digits of a number; 0 for the others
};

inline constexpr std::size_t kMaxParams = 16;
// The widest number (8 digits) stays below 36^8, well inside 64 bits.
inline constexpr std::size_t kMaxWidth = 8;
// A point list's count has two digits: at most "ZZ".
inline constexpr std::size_t kMaxPoints = 36 * 36 - 1;

struct CommandRow {
  // First what the reading looks at for every command, in one cache line.
  std::size_t count = 0;
  // The numbers before the first parameter of another kind: how many, and
  // their widths.
  std::size_t leading_numbers = 0;
  std::array<std::uint8_t, kMaxParams> width_array{};
  bool leading_pairs = false;  // all of 2 digits
  // Made of numbers only, so that the end of the command may cut the last
  // one short.
  bool short_last = false;

  std::string_view cmd;  // the introducer without the bar: "L", "1U", "1\x1b"
  std::string_view name;
  std::array<Param, kMaxParams> param_array{};

  constexpr std::span<const Param> params() const { return {param_array.data(), count}; }
  constexpr std::span<const std::uint8_t> leading_widths() const {
    return {width_array.data(), leading_numbers};
  }
};

// Whether two texts are the same, when compiling. (A plain loop: the
// library's comparisons are not constant expressions in sanitized builds.)
constexpr bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

namespace row_parsing {

consteval Param ParseParam(std::string_view token) {
  std::size_t colon = 0;
  while (colon < token.size() && token[colon] != ':') ++colon;
  if (colon == 0 || colon + 1 >= token.size())
    throw "a parameter is name:width, name:text or name:points";
  const std::string_view name = token.substr(0, colon);
  const std::string_view what = token.substr(colon + 1);
  if (Same(what, "text")) return {name, Kind::kText, 0};
  if (Same(what, "points")) return {name, Kind::kPoints, 0};
  if (what.size() != 1 || what[0] < '1' || what[0] > static_cast<char>('0' + kMaxWidth))
    throw "a width is 1 to 8 digits";
  return {name, Kind::kNumber, static_cast<std::uint8_t>(what[0] - '0')};
}

}  // namespace row_parsing

// A row from its introducer, name and parameters, such as
// Row("1U", "BUTTON", "x0:2 y0:2 x1:2 y1:2 hotkey:2 flags:1 res:1 text:text").
consteval CommandRow Row(std::string_view cmd, std::string_view name, std::string_view params) {
  if (cmd.empty() || cmd.size() > 2)
    throw "an introducer is a type character after at most one level digit";
  if (cmd.size() == 2 && (cmd[0] < '1' || cmd[0] > '9')) throw "a level is a digit from 1 to 9";
  if (cmd.back() >= '0' && cmd.back() <= '9') throw "a type character is not a digit";
  if (name.empty()) throw "a row has a name";
  CommandRow row;
  row.cmd = cmd;
  row.name = name;
  std::size_t at = 0;
  while (at < params.size()) {
    if (params[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < params.size() && params[end] != ' ') ++end;
    const Param p = row_parsing::ParseParam(params.substr(at, end - at));
    at = end;
    if (row.count == kMaxParams) throw "too many parameters";
    if (row.count > 0 && row.param_array[row.count - 1].kind == Kind::kText)
      throw "text comes last";
    if (p.kind == Kind::kPoints) {
      if (row.count == 0 || !Same(row.param_array[row.count - 1].name, "npoints") ||
          row.param_array[row.count - 1].width != 2 || !Same(p.name, "points"))
        throw "a point list is \"npoints:2 points:points\"";
    }
    for (std::size_t i = 0; i < row.count; ++i) {
      if (Same(row.param_array[i].name, p.name)) throw "two parameters of one name";
    }
    row.param_array[row.count++] = p;
  }
  while (row.leading_numbers < row.count &&
         row.param_array[row.leading_numbers].kind == Kind::kNumber) {
    row.width_array[row.leading_numbers] = row.param_array[row.leading_numbers].width;
    ++row.leading_numbers;
  }
  row.short_last = row.count > 0 && row.leading_numbers == row.count;
  row.leading_pairs = true;
  for (std::size_t i = 0; i < row.leading_numbers; ++i) {
    if (row.width_array[i] != 2) row.leading_pairs = false;
  }
  return row;
}

// One command to a line, in the order of the protocol.
// clang-format off
inline constexpr CommandRow kCommandRows[] = {
    Row("w", "TEXT_WINDOW", "x0:2 y0:2 x1:2 y1:2 wrap:1 size:1"),
    Row("v", "VIEWPORT", "x0:2 y0:2 x1:2 y1:2"),
    Row("*", "RESET_WINDOWS", ""),
    Row("e", "ERASE_WINDOW", ""),
    Row("E", "ERASE_VIEW", ""),
    Row("g", "GOTOXY", "x:2 y:2"),
    Row("H", "HOME", ""),
    Row(">", "ERASE_EOL", ""),
    Row("c", "COLOR", "color:2"),
    Row("Q", "SET_PALETTE", "c1:2 c2:2 c3:2 c4:2 c5:2 c6:2 c7:2 c8:2 c9:2 c10:2 c11:2 c12:2 c13:2 c14:2 c15:2 c16:2"),
    Row("a", "ONE_PALETTE", "color:2 value:2"),
    Row("W", "WRITE_MODE", "mode:2"),
    Row("m", "MOVE", "x:2 y:2"),
    Row("T", "TEXT", "text_string:text"),
    Row("@", "TEXT_XY", "x:2 y:2 text_string:text"),
    Row("Y", "FONT_STYLE", "font:2 direction:2 size:2 res:2"),
    Row("X", "PIXEL", "x:2 y:2"),
    Row("L", "LINE", "x0:2 y0:2 x1:2 y1:2"),
    Row("R", "RECTANGLE", "x0:2 y0:2 x1:2 y1:2"),
    Row("B", "BAR", "x0:2 y0:2 x1:2 y1:2"),
    Row("C", "CIRCLE", "x_center:2 y_center:2 radius:2"),
    Row("O", "OVAL", "x:2 y:2 st_ang:2 end_ang:2 x_rad:2 y_rad:2"),
    Row("o", "FILLED_OVAL", "x_center:2 y_center:2 x_rad:2 y_rad:2"),
    Row("A", "ARC", "x:2 y:2 start_ang:2 end_ang:2 radius:2"),
    Row("V", "OVAL_ARC", "x:2 y:2 st_ang:2 e_ang:2 radx:2 rady:2"),
    Row("I", "PIE_SLICE", "x:2 y:2 start_ang:2 end_ang:2 radius:2"),
    Row("i", "OVAL_PIE_SLICE", "x:2 y:2 st_ang:2 e_ang:2 radx:2 rady:2"),
    Row("Z", "BEZIER", "x1:2 y1:2 x2:2 y2:2 x3:2 y3:2 x4:2 y4:2 cnt:2"),
    Row("P", "POLYGON", "npoints:2 points:points"),
    Row("p", "FILL_POLYGON", "npoints:2 points:points"),
    Row("l", "POLYLINE", "npoints:2 points:points"),
    Row("F", "FILL", "x:2 y:2 border:2"),
    Row("=", "LINE_STYLE", "style:2 user_pat:4 thick:2"),
    Row("S", "FILL_STYLE", "pattern:2 color:2"),
    Row("s", "FILL_PATTERN", "c1:2 c2:2 c3:2 c4:2 c5:2 c6:2 c7:2 c8:2 col:2"),
    Row("1M", "MOUSE", "num:2 x0:2 y0:2 x1:2 y1:2 clk:1 clr:1 res:5 text:text"),
    Row("1K", "KILL_MOUSE_FIELDS", ""),
    Row("1T", "BEGIN_TEXT", "x1:2 y1:2 x2:2 y2:2 res:2"),
    Row("1t", "REGION_TEXT", "justify:1 text_string:text"),
    Row("1E", "END_TEXT", ""),
    Row("1C", "GET_IMAGE", "x0:2 y0:2 x1:2 y1:2 res:1"),
    Row("1P", "PUT_IMAGE", "x:2 y:2 mode:2 res:1"),
    Row("1W", "WRITE_ICON", "res:1 filename:text"),
    Row("1I", "LOAD_ICON", "x:2 y:2 mode:2 clipboard:1 res:2 filename:text"),
    Row("1B", "BUTTON_STYLE", "wid:2 hgt:2 orient:2 flags:4 bevsize:2 dfore:2 dback:2 bright:2 dark:2 surface:2 grp_no:2 flags2:2 uline_col:2 corner_col:2 res:6"),
    Row("1U", "BUTTON", "x0:2 y0:2 x1:2 y1:2 hotkey:2 flags:1 res:1 text:text"),
    Row("1D", "DEFINE", "flags:3 res:2 text:text"),
    Row("1\x1b", "QUERY", "mode:1 res:3 text:text"),
    Row("1G", "COPY_REGION", "x0:2 y0:2 x1:2 y1:2 res:2 dest_line:2"),
    Row("1R", "READ_SCENE", "res:8 filename:text"),
    Row("1F", "FILE_QUERY", "mode:2 res:4 filename:text"),
    Row("9\x1b", "ENTER_BLOCK_MODE", "mode:1 proto:1 file_type:2 res:4 filename:text"),
    Row("#", "NO_MORE", ""),
};
// clang-format on
inline constexpr std::size_t kCommandCount = std::size(kCommandRows);
static_assert(kCommandCount == 53);

// Introducer to row. Level digits beyond the first never name a row: no
// sub-level command exists.
class CommandTable {
 public:
  static constexpr std::uint8_t kNone = 0xFF;

  consteval explicit CommandTable(std::span<const CommandRow> rows) : rows_(rows) {
    if (rows.size() >= kNone) throw "too many rows";
    for (auto& level : index_) level.fill(kNone);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string_view cmd = rows[i].cmd;
      const std::size_t level = cmd.size() == 2 ? static_cast<std::size_t>(cmd[0] - '0') : 0;
      std::uint8_t& slot = index_[level][static_cast<unsigned char>(cmd.back())];
      if (slot != kNone) throw "two rows for one introducer";
      slot = static_cast<std::uint8_t>(i);
    }
  }

  // The row of the introducer `cmd` (level digits, then the type
  // character), or nullptr.
  const CommandRow* Find(std::string_view cmd) const {
    std::size_t level = 0;
    if (cmd.size() == 2) {
      if (cmd[0] < '1' || cmd[0] > '9') return nullptr;
      level = static_cast<std::size_t>(cmd[0] - '0');
    } else if (cmd.size() != 1) {
      return nullptr;
    }
    const std::uint8_t i = index_[level][static_cast<unsigned char>(cmd.back())];
    return i == kNone ? nullptr : &rows_[i];
  }

  // The row of the type character `type` at `level` (0 when no level
  // digit stands before it, else 1-9), or nullptr.
  const CommandRow* Find(std::size_t level, unsigned char type) const {
    const std::uint8_t i = index_[level][type];
    return i == kNone ? nullptr : &rows_[i];
  }

  // The index of that row, or kNone.
  constexpr std::uint8_t IndexAt(std::size_t level, unsigned char type) const {
    return index_[level][type];
  }

  std::span<const CommandRow> rows() const { return rows_; }
  std::size_t IndexOf(const CommandRow& row) const {
    return static_cast<std::size_t>(&row - rows_.data());
  }

 private:
  std::span<const CommandRow> rows_;
  std::array<std::array<std::uint8_t, 256>, 10> index_{};
};

inline constexpr CommandTable kCommands{kCommandRows};

// The row of the command named `name`, and the index of its parameter
// `param`, known when compiling: `c.values[ParamOf(RowOf("LINE"), "x0")]`.
// A name that no row or parameter has does not compile.
consteval std::size_t RowOf(std::string_view name) {
  for (std::size_t r = 0; r < kCommandCount; ++r) {
    if (Same(kCommandRows[r].name, name)) return r;
  }
  throw "no command of that name";
}
consteval std::size_t ParamOf(std::size_t row, std::string_view param) {
  const CommandRow& r = kCommandRows[row];
  for (std::size_t i = 0; i < r.count; ++i) {
    if (Same(r.param_array[i].name, param)) return i;
  }
  throw "no parameter of that name";
}

}  // namespace reading
