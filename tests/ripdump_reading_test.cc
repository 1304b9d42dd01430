// The reading, seen through its JSON Lines: script bytes in, listing out.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "io/memory.h"
#include "reading/chunks.h"
#include "reading/sauce.h"
#include "ripdump/in_memory.h"
#include "tests/doubles.h"

namespace ripdump {
namespace {

// The lines of a listing, each ended by LF.
std::string Lines(const std::vector<std::string>& lines) {
  std::string listing;
  for (const std::string& line : lines) listing += line + '\n';
  return listing;
}

struct Case {
  std::string script;
  std::vector<std::string> listing;
};

void ExpectListings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(List(c.script), Lines(c.listing)) << "script: " << c.script;
  }
}

// A command standing alone at the start of a script: its bar at offset 1.
struct Smallest {
  std::string script;
  std::string cmd;  // as JSON writes it
  std::string name;
  std::string params;  // its members after "name", as JSON writes them
};

TEST(RipdumpReading, EachCommandsSmallestWellFormedLine) {
  const Smallest cases[] = {
      {"!|w0A0B1J1K12", "w", "TEXT_WINDOW",
       R"("x0": 10, "y0": 11, "x1": 55, "y1": 56, "wrap": 1, "size": 2)"},
      {"!|v0102ZZ9Y", "v", "VIEWPORT", R"("x0": 1, "y0": 2, "x1": 1295, "y1": 358)"},
      {"!|*", "*", "RESET_WINDOWS", {}},
      {"!|e", "e", "ERASE_WINDOW", {}},
      {"!|E", "E", "ERASE_VIEW", {}},
      {"!|g0A14", "g", "GOTOXY", R"("x": 10, "y": 40)"},
      {"!|H", "H", "HOME", {}},
      {"!|>", ">", "ERASE_EOL", {}},
      {"!|c0F", "c", "COLOR", R"("color": 15)"},
      {"!|Q000102030405060708090A0B0C0D0E0Z", "Q", "SET_PALETTE",
       R"("c1": 0, "c2": 1, "c3": 2, "c4": 3, "c5": 4, "c6": 5, "c7": 6, "c8": 7, )"
       R"("c9": 8, "c10": 9, "c11": 10, "c12": 11, "c13": 12, "c14": 13, "c15": 14, "c16": 35)"},
      {"!|a0F1Z", "a", "ONE_PALETTE", R"("color": 15, "value": 71)"},
      {"!|W01", "W", "WRITE_MODE", R"("mode": 1)"},
      {"!|m1020", "m", "MOVE", R"("x": 36, "y": 72)"},
      {"!|THello", "T", "TEXT", R"("text_string": "Hello")"},
      {"!|@0A0BHi there", "@", "TEXT_XY", R"("x": 10, "y": 11, "text_string": "Hi there")"},
      {"!|Y01000200", "Y", "FONT_STYLE", R"("font": 1, "direction": 0, "size": 2, "res": 0)"},
      {"!|X0102", "X", "PIXEL", R"("x": 1, "y": 2)"},
      {"!|L00001010", "L", "LINE", R"("x0": 0, "y0": 0, "x1": 36, "y1": 36)"},
      {"!|R0A0B0C0D", "R", "RECTANGLE", R"("x0": 10, "y0": 11, "x1": 12, "y1": 13)"},
      {"!|B01020304", "B", "BAR", R"("x0": 1, "y0": 2, "x1": 3, "y1": 4)"},
      {"!|C101005", "C", "CIRCLE", R"("x_center": 36, "y_center": 36, "radius": 5)"},
      {"!|O0A0B002K0506", "O", "OVAL",
       R"("x": 10, "y": 11, "st_ang": 0, "end_ang": 92, "x_rad": 5, "y_rad": 6)"},
      {"!|o0A0B0C0D", "o", "FILLED_OVAL",
       R"("x_center": 10, "y_center": 11, "x_rad": 12, "y_rad": 13)"},
      {"!|A0102030405", "A", "ARC", R"("x": 1, "y": 2, "start_ang": 3, "end_ang": 4, "radius": 5)"},
      {"!|V010203040506", "V", "OVAL_ARC",
       R"("x": 1, "y": 2, "st_ang": 3, "e_ang": 4, "radx": 5, "rady": 6)"},
      {"!|I0102030405", "I", "PIE_SLICE",
       R"("x": 1, "y": 2, "start_ang": 3, "end_ang": 4, "radius": 5)"},
      {"!|i010203040506", "i", "OVAL_PIE_SLICE",
       R"("x": 1, "y": 2, "st_ang": 3, "e_ang": 4, "radx": 5, "rady": 6)"},
      {"!|Z010203040506070809", "Z", "BEZIER",
       R"("x1": 1, "y1": 2, "x2": 3, "y2": 4, "x3": 5, "y3": 6, "x4": 7, "y4": 8, "cnt": 9)"},
      {"!|P0201020304", "P", "POLYGON", R"("npoints": 2, "points": [[1, 2], [3, 4]])"},
      {"!|p03010203040506", "p", "FILL_POLYGON",
       R"("npoints": 3, "points": [[1, 2], [3, 4], [5, 6]])"},
      {"!|l00", "l", "POLYLINE", R"("npoints": 0, "points": [])"},
      {"!|F01020F", "F", "FILL", R"("x": 1, "y": 2, "border": 15)"},
      {"!|=04ZZZZ03", "=", "LINE_STYLE", R"("style": 4, "user_pat": 1679615, "thick": 3)"},
      {"!|S0B0E", "S", "FILL_STYLE", R"("pattern": 11, "color": 14)"},
      {"!|s010203040506070809", "s", "FILL_PATTERN",
       R"("c1": 1, "c2": 2, "c3": 3, "c4": 4, "c5": 5, "c6": 6, "c7": 7, "c8": 8, "col": 9)"},
      {"!|1M00010203041000000HELP^M", "1M", "MOUSE",
       R"("num": 0, "x0": 1, "y0": 2, "x1": 3, "y1": 4, "clk": 1, "clr": 0, "res": 0, )"
       R"("text": "HELP^M")"},
      {"!|1K", "1K", "KILL_MOUSE_FIELDS", {}},
      {"!|1T0102030400", "1T", "BEGIN_TEXT", R"("x1": 1, "y1": 2, "x2": 3, "y2": 4, "res": 0)"},
      {"!|1t1A line", "1t", "REGION_TEXT", R"("justify": 1, "text_string": "A line")"},
      {"!|1E", "1E", "END_TEXT", {}},
      {"!|1C010203040", "1C", "GET_IMAGE", R"("x0": 1, "y0": 2, "x1": 3, "y1": 4, "res": 0)"},
      {"!|1P0102030", "1P", "PUT_IMAGE", R"("x": 1, "y": 2, "mode": 3, "res": 0)"},
      {"!|1W0CLIP.ICN", "1W", "WRITE_ICON", R"("res": 0, "filename": "CLIP.ICN")"},
      {"!|1I010200110FACE.ICN", "1I", "LOAD_ICON",
       R"("x": 1, "y": 2, "mode": 0, "clipboard": 1, "res": 36, "filename": "FACE.ICN")"},
      {"!|1B0A0B02001C030F000F080700020F07000000", "1B", "BUTTON_STYLE",
       R"("wid": 10, "hgt": 11, "orient": 2, "flags": 48, "bevsize": 3, "dfore": 15, )"
       R"("dback": 0, "bright": 15, "dark": 8, "surface": 7, "grp_no": 0, "flags2": 2, )"
       R"("uline_col": 15, "corner_col": 7, "res": 0)"},
      {"!|1U0A0A1E142T00<>Go<>GO^M", "1U", "BUTTON",
       R"("x0": 10, "y0": 10, "x1": 50, "y1": 40, "hotkey": 101, "flags": 0, "res": 0, )"
       R"("text": "<>Go<>GO^M")"},
      {"!|1D00300NAME:?Name?", "1D", "DEFINE", R"("flags": 3, "res": 0, "text": "NAME:?Name?")"},
      {"!|1\x1b"
       "1000$DATE$",
       "1\\u001b", "QUERY", R"("mode": 1, "res": 0, "text": "$DATE$")"},
      {"!|1G010203040005", "1G", "COPY_REGION",
       R"("x0": 1, "y0": 2, "x1": 3, "y1": 4, "res": 0, "dest_line": 5)"},
      {"!|1R00000000SCENE.RIP", "1R", "READ_SCENE", R"("res": 0, "filename": "SCENE.RIP")"},
      {"!|1F040000FILE.ICN", "1F", "FILE_QUERY", R"("mode": 4, "res": 0, "filename": "FILE.ICN")"},
      {"!|9\x1b"
       "07010000FILE.RIP<>",
       "9\\u001b", "ENTER_BLOCK_MODE",
       R"("mode": 0, "proto": 7, "file_type": 1, "res": 0, "filename": "FILE.RIP<>")"},
      {"!|#", "#", "NO_MORE", {}},
  };
  static_assert(std::size(cases) == kCommandCount);
  for (const Smallest& c : cases) {
    const std::string want = R"({"offset": 1, "line": 1, "cmd": ")" + c.cmd + R"(", "name": ")" +
                             c.name + "\"" + (c.params.empty() ? "" : ", " + c.params) + "}\n";
    EXPECT_EQ(List(c.script), want);
  }
}

TEST(RipdumpReading, TheProtocolsExampleLine) {
  ExpectListings({{
      "!|c0F|L00001010|1U0A0A1E142T00<>Go<>GO^M",
      {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 15})",
       R"({"offset": 5, "line": 1, "cmd": "L", "name": "LINE", "x0": 0, "y0": 0, "x1": 36, "y1": 36})",
       R"({"offset": 15, "line": 1, "cmd": "1U", "name": "BUTTON", "x0": 10, "y0": 10, "x1": 50, )"
       R"("y1": 40, "hotkey": 101, "flags": 0, "res": 0, "text": "<>Go<>GO^M"})"},
  }});
}

TEST(RipdumpReading, WhereCommandLinesBegin) {
  ExpectListings({
      // "!" at the start of the data, after LF, after CR; SOH and STX anywhere.
      {"!|c01", {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"text\n!|c01", {R"({"offset": 6, "line": 2, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"\r!|c01", {R"({"offset": 2, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"\x01|c01", {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"abc\x02|c01", {R"({"offset": 4, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      // A command line ends at CR or LF; the next may start right after.
      {"!|c01\r!|c02\n!|c03",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})",
        R"({"offset": 7, "line": 1, "cmd": "c", "name": "COLOR", "color": 2})",
        R"({"offset": 13, "line": 2, "cmd": "c", "name": "COLOR", "color": 3})"}},
      // Not a command line: "!|" inside a line, "|" alone at a line start,
      // SOH or STX without a bar, "!" followed by anything else.
      {"abc!|c01\r\n", {}},
      {"|c01\r\n", {}},
      {"\x01"
       "c01\x02 |c01",
       {}},
      {"!c01\n! |c01", {}},
      // Raw text is not listed, whatever it holds.
      {"\x1b[1!\r\n\x1a\x1aSAUCE00", {}},
  });
}

TEST(RipdumpReading, WhereCommandsEnd) {
  ExpectListings({
      // Bytes after the last parameter are passed over, up to the next bar
      // or the end of the line.
      {"!|c01 junk|c02\r\n!|c03 junk",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})",
        R"({"offset": 10, "line": 1, "cmd": "c", "name": "COLOR", "color": 2})",
        R"({"offset": 17, "line": 2, "cmd": "c", "name": "COLOR", "color": 3})"}},
      // A text ends at a bar, even after the commands meant to end a line.
      {"!|1R00000000A.RIP|c01",
       {R"({"offset": 1, "line": 1, "cmd": "1R", "name": "READ_SCENE", "res": 0, "filename": "A.RIP"})",
        R"({"offset": 17, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      // Several NO_MOREs, and a text that is empty.
      {"!|#|#|T|T",
       {R"({"offset": 1, "line": 1, "cmd": "#", "name": "NO_MORE"})",
        R"({"offset": 3, "line": 1, "cmd": "#", "name": "NO_MORE"})",
        R"({"offset": 5, "line": 1, "cmd": "T", "name": "TEXT", "text_string": ""})",
        R"({"offset": 7, "line": 1, "cmd": "T", "name": "TEXT", "text_string": ""})"}},
  });
}

TEST(RipdumpReading, Continuations) {
  ExpectListings({
      // Inside a number, with LF and with CR LF.
      {"!|L00\\\n001010",
       {R"({"offset": 1, "line": 1, "cmd": "L", "name": "LINE", "x0": 0, "y0": 0, "x1": 36, "y1": 36})"}},
      {"!|L0000\\\r\n1\\\n010",
       {R"({"offset": 1, "line": 1, "cmd": "L", "name": "LINE", "x0": 0, "y0": 0, "x1": 36, "y1": 36})"}},
      // Inside a point list, of which the pairs go on after it.
      {"!|P03010\\\r\n20304\\\n0506",
       {R"({"offset": 1, "line": 1, "cmd": "P", "name": "POLYGON", "npoints": 3, "points": [[1, 2], [3, 4], [5, 6]]})"}},
      // Between the bar and the letter, and between a level digit and its letter.
      {"!|\\\nL00001010|1\\\r\nK",
       {R"({"offset": 1, "line": 1, "cmd": "L", "name": "LINE", "x0": 0, "y0": 0, "x1": 36, "y1": 36})",
        R"({"offset": 13, "line": 2, "cmd": "1K", "name": "KILL_MOUSE_FIELDS"})"}},
      // Inside text, and inside a host command's ^M.
      {"!|TAB\\\nCD",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "ABCD"})"}},
      {"!|1M0000001Z1Z1100000HELLO^\\\r\nM",
       {R"({"offset": 1, "line": 1, "cmd": "1M", "name": "MOUSE", "num": 0, "x0": 0, "y0": 0, )"
        R"("x1": 71, "y1": 71, "clk": 1, "clr": 1, "res": 0, "text": "HELLO^M"})"}},
      // Between "!" or SOH and the bar.
      {"!\\\n|c01", {R"({"offset": 3, "line": 2, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"\x01\\\r\n|c02", {R"({"offset": 4, "line": 2, "cmd": "c", "name": "COLOR", "color": 2})"}},
      // Lines count on after a continuation; the join inserts nothing.
      {"!|c01|L00\\\n001010|c02",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})",
        R"({"offset": 5, "line": 1, "cmd": "L", "name": "LINE", "x0": 0, "y0": 0, "x1": 36, "y1": 36})",
        R"({"offset": 17, "line": 2, "cmd": "c", "name": "COLOR", "color": 2})"}},
      // Not in raw text: a backslash there is text, its LF a line end.
      {"abc\\\n!|c01", {R"({"offset": 6, "line": 2, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"x!\\\n|c01", {}},
      // "!" and a continuation that leads to no bar: the "!" after it is
      // at the start of a line.
      {"!\\\n!|c01", {R"({"offset": 4, "line": 2, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"!\\\r!|c01", {R"({"offset": 4, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
  });
}

TEST(RipdumpReading, Escapes) {
  ExpectListings({
      {"!|Ta\\|b",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a|b"})"}},
      {"!|Ta\\!b",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a!b"})"}},
      {"!|Ta\\\\b",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a\\b"})"}},
      // Another pair keeps both bytes.
      {"!|Ta\\qb",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a\\qb"})"}},
      // Pairs read left to right at a line end: "\\" then the end of the
      // line; "\\" then a continuation; a continuation alone.
      {"!|Ta\\\\\n!|c01",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a\\"})",
        R"({"offset": 8, "line": 2, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"!|Ta\\\\\\\nb",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a\\b"})"}},
      {"!|Ta\\\r\nb",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "ab"})"}},
      // A backslash before a lone CR, or at the end of the data, is itself.
      {"!|Ta\\\r!|c01",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a\\"})",
        R"({"offset": 7, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"!|Ta\\", {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a\\"})"}},
      // Pairs count in the bytes passed over too: an escaped bar starts nothing.
      {"!|c01\\|c02|c03",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})",
        R"({"offset": 10, "line": 1, "cmd": "c", "name": "COLOR", "color": 3})"}},
      {"!|d12\\|c02",
       {R"({"offset": 1, "line": 1, "cmd": "d", "name": null, "error": "unknown introducer"})"}},
  });
}

TEST(RipdumpReading, TheLastNumberMayBeShort) {
  ExpectListings({
      {"!|cA", {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 10})"}},
      {"!|W0\r\n", {R"({"offset": 1, "line": 1, "cmd": "W", "name": "WRITE_MODE", "mode": 0})"}},
      {"!|S010|c1",
       {R"({"offset": 1, "line": 1, "cmd": "S", "name": "FILL_STYLE", "pattern": 1, "color": 0})",
        R"({"offset": 6, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"!|=0000001",
       {R"({"offset": 1, "line": 1, "cmd": "=", "name": "LINE_STYLE", "style": 0, "user_pat": 0, "thick": 1})"}},
      {"!|1R00001",
       {R"({"offset": 1, "line": 1, "cmd": "1R", "name": "READ_SCENE", "error": "too few digits for res"})"}},
      // Only the last, with one digit at least, cut by the end of the command.
      {"!|c",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "error": "too few digits for color"})"}},
      {"!|c1 ",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "error": "non-MegaNum digit in color"})"}},
      {"!|S0|c01",
       {R"({"offset": 1, "line": 1, "cmd": "S", "name": "FILL_STYLE", "error": "too few digits for pattern"})",
        R"({"offset": 4, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      // Not in a command with text or a point list.
      {"!|@0",
       {R"({"offset": 1, "line": 1, "cmd": "@", "name": "TEXT_XY", "error": "too few digits for x"})"}},
      {"!|P01010",
       {R"({"offset": 1, "line": 1, "cmd": "P", "name": "POLYGON", "npoints": 1, "points": [], "error": "too few digits for points"})"}},
  });
}

TEST(RipdumpReading, Faults) {
  ExpectListings({
      {"!|L0102",
       {R"({"offset": 1, "line": 1, "cmd": "L", "name": "LINE", "x0": 1, "y0": 2, "error": "too few digits for x1"})"}},
      {"!|L01x2",
       {R"({"offset": 1, "line": 1, "cmd": "L", "name": "LINE", "x0": 1, "error": "non-MegaNum digit in y0"})"}},
      // Lower-case letters are not digits.
      {"!|a0B0g",
       {R"({"offset": 1, "line": 1, "cmd": "a", "name": "ONE_PALETTE", "color": 11, "error": "non-MegaNum digit in value"})"}},
      // A point list keeps its complete pairs, for either fault.
      {"!|P03010203",
       {R"({"offset": 1, "line": 1, "cmd": "P", "name": "POLYGON", "npoints": 3, "points": [[1, 2]], "error": "too few digits for points"})"}},
      {"!|p020102x",
       {R"({"offset": 1, "line": 1, "cmd": "p", "name": "FILL_POLYGON", "npoints": 2, "points": [[1, 2]], "error": "non-MegaNum digit in points"})"}},
      {"!|P0",
       {R"({"offset": 1, "line": 1, "cmd": "P", "name": "POLYGON", "error": "too few digits for npoints"})"}},
      // Introducers with no row: a letter of no command, a RIPscrip 2.0
      // one, a sub-level, a "0" (not a level digit), ten digits.
      {"!|d0102|1b|15L|0c01|1234567890X|c01",
       {R"({"offset": 1, "line": 1, "cmd": "d", "name": null, "error": "unknown introducer"})",
        R"({"offset": 7, "line": 1, "cmd": "1b", "name": null, "error": "unknown introducer"})",
        R"({"offset": 10, "line": 1, "cmd": "15L", "name": null, "error": "unknown introducer"})",
        R"({"offset": 14, "line": 1, "cmd": "0", "name": null, "error": "unknown introducer"})",
        R"({"offset": 19, "line": 1, "cmd": "1234567890", "name": null, "error": "unknown introducer"})",
        R"({"offset": 31, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"!|123456789X",
       {R"({"offset": 1, "line": 1, "cmd": "123456789X", "name": null, "error": "unknown introducer"})"}},
      // A bar with no command character: before a bar, a line end, the end
      // of the data; after level digits.
      {"!||c01",
       {R"({"offset": 1, "line": 1, "cmd": "", "name": null, "error": "missing command character"})",
        R"({"offset": 2, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      {"!|\r\n!|",
       {R"({"offset": 1, "line": 1, "cmd": "", "name": null, "error": "missing command character"})",
        R"({"offset": 5, "line": 2, "cmd": "", "name": null, "error": "missing command character"})"}},
      {"!|1|1\r\n",
       {R"({"offset": 1, "line": 1, "cmd": "1", "name": null, "error": "missing command character"})",
        R"({"offset": 3, "line": 1, "cmd": "1", "name": null, "error": "missing command character"})"}},
  });
}

TEST(RipdumpReading, FinePoints) {
  ExpectListings({
      // Escapes count only after the introducer: a backslash right after
      // the bar is the command character.
      {"!|\\|c01",
       {R"({"offset": 1, "line": 1, "cmd": "\\", "name": null, "error": "unknown introducer"})",
        R"({"offset": 3, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})"}},
      // A backslash where a digit stands is no digit, and pairs with the
      // byte after it among the bytes passed over...
      {"!|c\\|c01",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "error": "non-MegaNum digit in color"})"}},
      {"!|c\\\\\n!|c02",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "error": "non-MegaNum digit in color"})",
        R"({"offset": 7, "line": 2, "cmd": "c", "name": "COLOR", "color": 2})"}},
      // ... but before a lone CR it is itself, and the CR ends the line.
      {"!|c0\\\r!|c02",
       {R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "error": "non-MegaNum digit in color"})",
        R"({"offset": 7, "line": 1, "cmd": "c", "name": "COLOR", "color": 2})"}},
      // A command character above 0x7F is read as code page 437.
      {"!|\x80\xff",
       {R"({"offset": 1, "line": 1, "cmd": "Ç", "name": null, "error": "unknown introducer"})"}},
      // Only "!" and SOH/STX start a command line, so escaped bars in a
      // text are text.
      {"!|@0000\\|1E\\|S010F",
       {R"({"offset": 1, "line": 1, "cmd": "@", "name": "TEXT_XY", "x": 0, "y": 0, "text_string": "|1E|S010F"})"}},
  });
}

TEST(RipdumpReading, TextAsJsonStrings) {
  ExpectListings({
      // Code page 437 above 0x7F; control characters as json.dumps escapes
      // them; U+007F as itself.
      {"!|T\xb0\xb1\xdb\x80\xe1\xff",
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "░▒█Çß)"
        "\xc2\xa0\"}"}},
      {std::string("!|Ta\tb\x01\x7f\"q\x08\x0c\x1f\0z", 15),
       {R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": "a\tb\u0001)"
        "\x7f"
        R"(\"q\b\f\u001f\u0000z"})"}},
  });
}

TEST(RipdumpReading, TheFileIsNamedWhenAsked) {
  const FileLabel file{"dir/a \"b\"\\.rip", true};
  EXPECT_EQ(
      List("!|c01\n!|L0000000", "json", kReadBlock, file),
      Lines({
          R"({"file": "dir/a \"b\"\\.rip", "offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})",
          R"({"file": "dir/a \"b\"\\.rip", "offset": 7, "line": 2, "cmd": "L", "name": "LINE", "x0": 0, "y0": 0, "x1": 0, "y1": 0})",
      }));
}

// Numbers and offsets of every size: the decimal counters carry, grow a
// digit, and start again when a number is smaller or far larger.
TEST(RipdumpReading, OffsetsAndLinesOfEverySize) {
  std::string script;
  std::string want;
  std::size_t line = 1;
  for (std::size_t i = 0; i < 3000; ++i) {
    const std::size_t gap = i % 7 == 0 ? 150 : i % 3;  // jumps of more than 100 now and then
    script.append(gap, ' ');
    if (i % 5 == 0) {
      script += '\n';
      ++line;
    }
    const std::size_t bar = script.size() + 1;
    script += "\x01|#";
    want += "{\"offset\": " + std::to_string(bar) + ", \"line\": " + std::to_string(line) +
            ", \"cmd\": \"#\", \"name\": \"NO_MORE\"}\n";
  }
  EXPECT_EQ(List(script), want);
}

// A text of any length goes through in pieces: a record's room does not
// bound it, and what it is written as may be six times its size.
TEST(RipdumpReading, TextsOfAnyLength) {
  std::string text(300 * 1024, '\x01');
  for (std::size_t i = 0; i < text.size(); i += 997) text[i] = '\\';  // escapes among them
  std::string want;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      // "\" and the control byte after it: a pair that keeps both.
      want += "\\\\";
    } else {
      want += "\\u0001";
    }
  }
  const std::string listing = List("!|T" + text);
  EXPECT_EQ(listing, R"({"offset": 1, "line": 1, "cmd": "T", "name": "TEXT", "text_string": ")" +
                         want + "\"}\n");
}

TEST(RipdumpReading, TheLongestPointList) {
  std::string script = "!|pZZ";
  std::string points;
  for (std::size_t i = 0; i < kMaxPoints; ++i) {
    script += "ZZ0A";
    points += std::string(i == 0 ? "" : ", ") + "[1295, 10]";
  }
  EXPECT_EQ(
      List(script),
      R"({"offset": 1, "line": 1, "cmd": "p", "name": "FILL_POLYGON", "npoints": 1295, "points": [)" +
          points + "]}\n");
}

// Everything above in one script, listed in every format: the listing is
// the same however the script is cut into blocks.
TEST(RipdumpReading, TheListingDoesNotDependOnBlocks) {
  const std::string script =
      "!|c0F|L00\\\n001010|1U0A0A1E142T00<>Go<>GO^M\r\n\x01\\\r\n|Ta\\|b\\\\\\\nc\\q\xb0|d\\|x||"
      "\r\n!|P03010\\\r\n20304\\\n0506|p020102x|1M0000001Z1Z1100000HELLO^\\\r\nM|cA|c\\|c01\r"
      "!|1B0A0B02001C030F000F080700020F07000000|=04ZZZZ03|1\x1b"
      "1000$DATE$|L0102\\\r!|c1 "
      "|\\|c01|Ta\\\\\n!|Ta\\\rb\r\n!|c0\\\r|c02\r\n!|Ta\\";
  for (std::string_view format : {"json", "text", "check"}) {
    const std::string whole = List(script, format);
    ASSERT_FALSE(whole.empty());
    for (std::size_t block = 1; block <= 20; ++block) {
      EXPECT_EQ(List(script, format, block), whole) << "block " << block;
    }
  }
  // The end of a script, where metadata may stand, is held back and read
  // in one: raw text after it brings the commands to the reading in the
  // blocks they come in. The strict check and the carets too.
  const std::string followed = script + "\r\n" + std::string(reading::kMostMetadata, ' ');
  Choices carets;
  carets.carets = true;
  for (std::string_view format : {"json", "text", "check", "strict"}) {
    const std::string whole = List(followed, format);
    const std::string shown = List(followed, format, kReadBlock, {"a.rip", false}, carets);
    for (std::size_t block = 1; block <= 20; ++block) {
      EXPECT_EQ(List(followed, format, block), whole) << format << ", block " << block;
      EXPECT_EQ(List(followed, format, block, {"a.rip", false}, carets), shown)
          << format << ", block " << block;
    }
  }
}

// A large script read by a crew of threads, in pieces, lists as it does
// read the plain way, in every format, however its input arrives: pieces
// are cut only where nothing joins a line to the next (not at an LF after
// a backslash, nor after a backslash and CR, which the script has
// plenty of), a line longer than a piece has the rest read the plain way,
// and a read error ends the listing where it does without the crew.
TEST(RipdumpReading, ACrewListsAsThePlainReadingDoes) {
  const std::string lines =
      "!|c0F|L00\\\n001010|1U0A0A1E142T00<>Go<>GO^M\r\n\x01\\\r\n|Ta\\|b\\\\\\\nc\r\n"
      "!|P03010\\\r\n20304\\\n0506|p020102x|1M0000001Z1Z1100000HELLO^\\\r\nM|cA\n"
      "text \\\n!|X0102|X0304\\\r\n!|d\\|x||\r\n!|1B0A0B02001C030F000F080700020F07000000\\\n"
      "!|L0102\\\r!|c1 |\\|c01|Ta\\\\\n!|Ta\\\rb\r\n!|c0\\\r|c02\r\n";
  std::string script;
  while (script.size() < reading::kCrewAfter + 8 * reading::kPieceSize) script += lines;
  const std::string long_line = "!|@0000" + std::string(2 * reading::kPieceSize, 'x') + "\r\n";
  const std::string longer = script + long_line + script.substr(0, 3 * reading::kPieceSize);
  struct Run {
    const std::string* script;
    std::string_view format;
    std::size_t block;
    std::size_t fail_after;
  };
  const Run runs[] = {
      {&script, "json", kReadBlock, SIZE_MAX},
      {&script, "text", 4099, SIZE_MAX},
      {&script, "check", kReadBlock, SIZE_MAX},
      {&longer, "text", kReadBlock, SIZE_MAX},
      {&script, "json", kReadBlock, reading::kCrewAfter + 5 * reading::kPieceSize + 7},
  };
  for (const Run& run : runs) {
    testing_doubles::ScriptInput plain_input(*run.script, run.block, run.fail_after);
    const Listed plain = ListFrom(plain_input, run.format, {"a.rip", false});
    testing_doubles::ScriptInput crew_input(*run.script, run.block, run.fail_after);
    const Listed crew = ListFrom(crew_input, run.format, {"a.rip", false}, reading::kMostCrew);
    ASSERT_FALSE(plain.text.empty());
    EXPECT_TRUE(crew.text == plain.text) << "format " << run.format << ", blocks of " << run.block;
    EXPECT_EQ(crew.summary.commands, plain.summary.commands);
    EXPECT_EQ(crew.summary.malformed, plain.summary.malformed);
    EXPECT_EQ(crew.summary.read_error, plain.summary.read_error);
  }
}

TEST(RipdumpReading, TheSummary) {
  io::MemoryInput whole("!|c01|L01|d\r\n!|T\\|");
  const Listed listed = ListFrom(whole, "check", {"a.rip", true});
  EXPECT_EQ(listed.summary.commands, 4u);
  EXPECT_EQ(listed.summary.malformed, 2u);
  EXPECT_FALSE(listed.summary.read_error);

  // A read error ends the listing after what came before it.
  auto failing = testing_doubles::FailingInput("!|c01|L00001010|c0");
  const Listed cut = ListFrom(failing, "json", {"a.rip", false});
  EXPECT_TRUE(cut.summary.read_error);
  EXPECT_EQ(cut.summary.commands, 3u);
  EXPECT_EQ(
      cut.text,
      Lines({
          R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 1})",
          R"({"offset": 5, "line": 1, "cmd": "L", "name": "LINE", "x0": 0, "y0": 0, "x1": 36, "y1": 36})",
          R"({"offset": 15, "line": 1, "cmd": "c", "name": "COLOR", "color": 0})",
      }));
}

}  // namespace
}  // namespace ripdump
