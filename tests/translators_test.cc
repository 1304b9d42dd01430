// Script fragments and the exact records they give, command by command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/convert.h"
#include "vscr/commands.h"
#include "vscr/field_reader.h"

namespace vscr {
namespace {

using testing::Convert;

struct Case {
  std::string script;
  std::string listing;
};

void ExpectListings(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Convert(c.script), c.listing) << "script: " << c.script;
}

// Every name of every vocabulary table, as the records that show it write
// it, one row each.
TEST(Vocabulary, EveryName) {
  struct Name {
    std::string table;
    std::string digits;  // the value, as the script gives it
    std::string name;
  };
  const Name names[] = {
      {"colors", "00", "BLACK"},        {"colors", "01", "DK_BLUE"},
      {"colors", "02", "DK_GRN"},       {"colors", "03", "DK_CYAN"},
      {"colors", "04", "DK_RED"},       {"colors", "05", "DK_MAGENTA"},
      {"colors", "06", "DK_YEL"},       {"colors", "07", "GRAY"},
      {"colors", "08", "DK_GRAY"},      {"colors", "09", "BLUE"},
      {"colors", "0A", "GREEN"},        {"colors", "0B", "CYAN"},
      {"colors", "0C", "RED"},          {"colors", "0D", "MAGENTA"},
      {"colors", "0E", "YELLOW"},       {"colors", "0F", "WHITE"},
      {"patterns", "00", "BGD"},        {"patterns", "01", "FGD"},
      {"patterns", "02", "LIN"},        {"patterns", "03", "_SLASH"},
      {"patterns", "04", "SLASH"},      {"patterns", "05", "BACKSLASH"},
      {"patterns", "06", "_BACKSLASH"}, {"patterns", "07", "HATCH"},
      {"patterns", "08", "CROSSOUT"},   {"patterns", "09", "INTRG"},
      {"patterns", "0A", "_DOTS"},      {"patterns", "0B", "DOTS"},
      {"fonts", "00", "DEFAULT"},       {"fonts", "01", "TRIPLEX"},
      {"fonts", "02", "SMALL"},         {"fonts", "03", "SANS_SERIF"},
      {"fonts", "04", "GOTHIC"},        {"fonts", "05", "SCRIPT"},
      {"fonts", "06", "T_SCRIPT"},      {"fonts", "07", "COMPLEX"},
      {"fonts", "08", "EUROPEAN"},      {"fonts", "09", "BOLD"},
      {"orients", "00", "ABOVE"},       {"orients", "01", "LEFT"},
      {"orients", "02", "CENTER"},      {"orients", "03", "RIGHT"},
      {"orients", "04", "BELOW"},
  };
  for (const Name& n : names) {
    std::string script, record;
    if (n.table == "colors") {
      script = "|c" + n.digits;
      record = "\nCOLOR:" + n.name;
    } else if (n.table == "patterns") {
      script = "|S" + n.digits + "0F";
      record = "\nFILL_STYLE:" + n.name + ", border_color:WHITE";
    } else if (n.table == "fonts") {
      script = "|Y" + n.digits + "0001";
      record = "\nFONT_STYLE:" + n.name + " dir:HORIZONTAL S:x1";
    } else {
      script = "|1B0000" + n.digits + std::string(30, '0');
      record = "\nBUTTON_STYLE: wid:0 hgt:0 orient:" + n.name +
               " flags:0000 bevel size:0"
               "\n              tfore:BLACK tback:BLACK bright:BLACK dark:BLACK surface:BLACK "
               "\n              grp_no:0 flags2:0 uline_color:BLACK corner_color:BLACK ";
    }
    EXPECT_EQ(Convert(script), record) << n.table << " " << n.digits;
  }
}

TEST(Vocabulary, ValuesOutsideATable) {
  ExpectListings({
      {"|c0G", "\nCOLOR:UNKNOWN(16)"},
      {"|c\x80\x80", "\nCOLOR:UNKNOWN(-6771)"},
      {"|cZZ", "\nCOLOR:UNKNOWN(1295)"},
      {"|S0C0F", "\nFILL_STYLE:UNKNOWN(12), border_color:WHITE"},
      {"|Y0A0001", "\nFONT_STYLE:UNKNOWN(10) dir:HORIZONTAL S:x1"},
  });
}

// Each row's record starts with the name the row gives it.
TEST(Commands, EveryRecordStartsWithItsName) {
  ASSERT_EQ(Commands().size(), 25u);
  for (const CommandRow& row : Commands()) {
    std::string script = "|";
    if (row.level == 1) script += '1';
    script += row.letter;
    script += std::string(40, '0');
    std::string heading = "\n";
    heading.append(row.record).append(":");
    EXPECT_TRUE(Convert(script).starts_with(heading)) << script;
  }
}

// Every row's record at its widest stays within the bound the row states,
// which the table has checked against the room a record is given: every
// field the byte 0x80, whose numbers are the widest and whose names are
// unknown, and for point lists the largest count there is.
TEST(Commands, NoRecordOutgrowsItsBound) {
  const std::string widest(64, '\x80');
  // Where the text of the commands that copy one starts, so that it is empty.
  const std::pair<std::string, std::size_t> text_starts[] = {{"@", 4}, {"1U", 12}, {"1M", 17}};
  for (const CommandRow& row : Commands()) {
    std::string introducer = row.level == 1 ? "1" : "";
    introducer += row.letter;
    std::string fields = widest;
    for (const auto& [command, start] : text_starts) {
      if (command == introducer) fields = widest.substr(0, start) + "\r";
    }
    if (row.record == "POLYGON" || row.record == "PG_FILL" || row.record == "POLYLINE") {
      fields = "\x7f\x7f" + std::string(4 * kPairMax, '\x80');
    }
    const std::string record = Convert("|" + introducer + fields);
    EXPECT_LE(record.size(), row.max_record) << row.record;
    EXPECT_GT(record.size(), row.max_record / 2) << row.record << ": a bound far too loose";
  }
}

TEST(Shapes, FixedLayouts) {
  ExpectListings({
      {"|X0102", "\nPIXEL: [1,2]"},
      {"|L00001010", "\nLINE: [0,0] to [36,36]"},
      {"|R0102ZZ10", "\nRECTANGLE: [1,2] to [1295,36]"},
      {"|B00001010", "\nBAR: [0,0] to [36,36]"},
      {"|C0A0A05", "\nCIRCLE: [10,10] radius:5"},
      {"|A0A0A005A05", "\nARC: [10,10] start:0 end:190 radius:5"},
      {"|O0A0A00051E14", "\nOVAL: [10,10] start:0 end:5 X-radius:50 Y-radius:40"},
      {"|o0A0B0C0D", "\nFILLED_OVAL: X-center:10 Y-center:11 X-radius:12 Y-radius:13"},
      // A "|" inside the fields is a digit, not a new command.
      {"|L0|001010|#", "\nLINE: [69,0] to [36,36]\nNO_MORE:"},
      // Fields cut short by the end of the script still give a record.
      {"|X01", "\nPIXEL: [1,-2072]"},
  });
}

TEST(Styles, NamedColoursPatternsAndFonts) {
  ExpectListings({
      {"|c0E", "\nCOLOR:YELLOW"},
      {"|c", "\nCOLOR:UNKNOWN(-2072)"},
      {"|F0A140F", "\nFILL: [10,40] B:WHITE"},
      {"|S0B0F", "\nFILL_STYLE:DOTS, border_color:WHITE"},
      {"|S0C0a", "\nFILL_STYLE:UNKNOWN(12), border_color:UNKNOWN(42)"},
      {"|Y010002", "\nFONT_STYLE:TRIPLEX dir:HORIZONTAL S:x2"},
      {"|Y040103", "\nFONT_STYLE:GOTHIC dir:VERTICAL S:x3"},
      {"|Y000Z01", "\nFONT_STYLE:DEFAULT dir:VERTICAL S:x1"},
      {"|Y091001", "\nFONT_STYLE:BOLD dir:VERTICAL S:x1"},
      {"|Y0A0001", "\nFONT_STYLE:UNKNOWN(10) dir:HORIZONTAL S:x1"},
      // The reserved fourth field is passed over by the scanner.
      {"|Y01000200|#", "\nFONT_STYLE:TRIPLEX dir:HORIZONTAL S:x2\nNO_MORE:"},
  });
}

// "|P" and a count, then the points [1,1] [2,2] ... [n,n].
std::string PointScript(char letter, int n) {
  std::string s = {'|', letter, '0', static_cast<char>('0' + n)};
  if (n > 9) s[3] = static_cast<char>('A' + n - 10);
  for (int i = 1; i <= n; ++i) {
    const char d = static_cast<char>(i < 10 ? '0' + i : 'A' + i - 10);
    s += {'0', d, '0', d};
  }
  return s;
}

TEST(PointLists, FiveEntriesToALine) {
  ExpectListings({
      {"|P0300000A000A0A", "\nPOLYGON: [0,0] to [10,0] to [10,10]<--"},
      {"|P010102", "\nPOLYGON: [1,2]<--"},
      // A count of 0 still reads one point: a "|" in it is not a command.
      {"|p00|#00|#", "\nPG_FILL: [2464,0]<--\nNO_MORE:"},
      {std::string("|p\x80\x80") + "0102", "\nPG_FILL: [1,2]<--"},  // and so does a negative one
      {PointScript('l', 5), "\nPOLYLINE: [1,1] to [2,2] to [3,3] to [4,4] to [5,5]"},
      {PointScript('l', 6),
       "\nPOLYLINE: [1,1] to [2,2] to [3,3] to [4,4] to [5,5] to "
       "\n          [6,6]"},
      {PointScript('l', 7),
       "\nPOLYLINE: [1,1] to [2,2] to [3,3] to [4,4] to [5,5] to "
       "\n          [6,6] to [7,7]"},
      {PointScript('l', 10),
       "\nPOLYLINE: [1,1] to [2,2] to [3,3] to [4,4] to [5,5] to "
       "\n          [6,6] to [7,7] to [8,8] to [9,9] to [10,10]"},
      {PointScript('P', 11),
       "\nPOLYGON: [1,1] to [2,2] to [3,3] to [4,4] to [5,5] to "
       "\n         [6,6] to [7,7] to [8,8] to [9,9] to [10,10] to "
       "\n         [11,11]<--"},
      {PointScript('p', 6),
       "\nPG_FILL: [1,1] to [2,2] to [3,3] to [4,4] to [5,5] to "
       "\n         [6,6]<--"},
      // More points promised than given: the end of the script fills in.
      {"|l020102", "\nPOLYLINE: [1,2] to [-2072,-2072]"},
  });
}

TEST(Text, WindowAndPlacedText) {
  ExpectListings({
      {"|w00002A1A11", "\nTEXT_WINDOW: [0,0] to [82,46] wrap:YES font:7x8 x:0-90 y:0-42"},
      {"|w0000000000", "\nTEXT_WINDOW: [0,0] to [0,0] wrap:NO font:8x8 x:0-79 y:0-42"},
      {"|w0000000002", "\nTEXT_WINDOW: [0,0] to [0,0] wrap:NO font:8x14 x:0-79 y:0-24"},
      {"|w0000000003", "\nTEXT_WINDOW: [0,0] to [0,0] wrap:NO font:7x14 x:0-90 y:0-24"},
      {"|w0000000004", "\nTEXT_WINDOW: [0,0] to [0,0] wrap:NO font:16x14 x:0-39 y:0-24"},
      {"|w0000101029",
       "\nTEXT_WINDOW: [0,0] to [36,36] Unknown parameter for WRAP!Unknown parameter for SIZE!"},
      {"|w000010101", "\nTEXT_WINDOW: [0,0] to [36,36] wrap:YES Unknown parameter for SIZE!"},
      {"|@0A14Hello world\r\n", "\nTEXT_XY: [10,40] \"Hello world\""},
      {"|@0A14\r\n", "\nTEXT_XY: [10,40] \"\""},
      {"|@0A14|#", "\nTEXT_XY: [10,40] \"\"\nNO_MORE:"},
      {"|@0000Hi|L00001010", "\nTEXT_XY: [0,0] \"Hi\"\nLINE: [0,0] to [36,36]"},
      {"|@0000to the end", "\nTEXT_XY: [0,0] \"to the end\""},
      {"|@0000!^\x80\\|#", "\nTEXT_XY: [0,0] \"!^\x80\\\"\nNO_MORE:"},
  });
}

TEST(Buttons, StyleButtonsAndMouseFields) {
  ExpectListings({
      {"|1B00000200LC060F00080F0100000F07000000|#",
       "\nBUTTON_STYLE: wid:0 hgt:0 orient:CENTER flags:00LC bevel size:6"
       "\n              tfore:WHITE tback:BLACK bright:DK_GRAY dark:WHITE surface:DK_BLUE "
       "\n              grp_no:0 flags2:0 uline_color:WHITE corner_color:GRAY "
       "\nNO_MORE:"},
      // The reserved field is six characters, whatever they are.
      {"|1B00000200LC060F00080F0100000F0700000||#",
       "\nBUTTON_STYLE: wid:0 hgt:0 orient:CENTER flags:00LC bevel size:6"
       "\n              tfore:WHITE tback:BLACK bright:DK_GRAY dark:WHITE surface:DK_BLUE "
       "\n              grp_no:0 flags2:0 uline_color:WHITE corner_color:GRAY "
       "\nNO_MORE:"},
      {"|1B0A0505",
       "\nBUTTON_STYLE: wid:10 hgt:5 orient:UNKNOWN(5) flags:\xff\xff\xff\xff bevel size:-2072"
       "\n              tfore:UNKNOWN(-2072) tback:UNKNOWN(-2072) bright:UNKNOWN(-2072) "
       "dark:UNKNOWN(-2072) surface:UNKNOWN(-2072) "
       "\n              grp_no:-2072 flags2:-2072 uline_color:UNKNOWN(-2072) "
       "corner_color:UNKNOWN(-2072) "},
      {"|1U0A0A1E142T00Go", "\nBUTTON: [10,10] to [50,40] hkey:\"e\" flag:0 Go"},
      {"|1U000000000000Label|#", "\nBUTTON: [0,0] to [0,0] hkey:NONE flag:0 Label\nNO_MORE:"},
      {"|1U000000001T10\\\r\n", "\nBUTTON: [0,0] to [0,0] hkey:\"A\" flag:1 \\"},
      {"|1U000000000W00", "\nBUTTON: [0,0] to [0,0] hkey:\" \" flag:0 "},
      {"|1U000000003I00", "\nBUTTON: [0,0] to [0,0] hkey:\"~\" flag:0 "},
      {"|1U000000003J00", "\nBUTTON: [0,0] to [0,0] hkey:NONE flag:0 "},
      {"|1U000000000V00", "\nBUTTON: [0,0] to [0,0] hkey:NONE flag:0 "},
      {"|1M0000002Z1Z1100000HELLO^M", "\nMOUSE: [0,0] to [107,71] clk:YES clr:YES hcmd:\"HELLO\""},
      {"|1M00000000000x00000a|b^M|#",
       "\nMOUSE: [0,0] to [0,0] clk:NO clr:YES hcmd:\"a|b\"\nNO_MORE:"},
      {"|1M0000000000\r\n00000go\r\n|#",
       "\nMOUSE: [0,0] to [0,0] clk:YES clr:YES hcmd:\"go\"\nNO_MORE:"},
      // A lone line feed ends the host command, and the next line's first
      // character goes with it.
      {"|1M00000000000000000go\n|#", "\nMOUSE: [0,0] to [0,0] clk:NO clr:NO hcmd:\"go\""},
      {"|1M00000000000000000abc", "\nMOUSE: [0,0] to [0,0] clk:NO clr:NO hcmd:\"abc\""},
  });
}

}  // namespace
}  // namespace vscr
