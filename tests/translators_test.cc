// Script fragments and the exact records they give, command by command.
#include "translate/translators.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/convert.h"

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

TEST(Vocabulary, NamesAndValuesOutsideATable) {
  EXPECT_EQ(colors[0].view(), "BLACK");
  EXPECT_EQ(colors[15].view(), "WHITE");
  EXPECT_EQ(patterns[11].view(), "DOTS");
  EXPECT_EQ(fonts[6].view(), "T_SCRIPT");
  EXPECT_EQ(orients[2].view(), "CENTER");
  const std::pair<int, std::string> cases[] = {
      {14, "YELLOW"}, {16, "UNKNOWN(16)"}, {-1, "UNKNOWN(-1)"}, {1295, "UNKNOWN(1295)"}};
  for (const auto& [value, name] : cases) {
    StringWriter out;
    Sink sink(out);
    {
      Writer dst(sink);
      WriteName(dst, colors, value);
    }
    sink.Flush();
    EXPECT_EQ(out.text, name);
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
      {"|c0G", "\nCOLOR:UNKNOWN(16)"},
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
      {"|p000102", "\nPG_FILL: [1,2]<--"},  // a count of 0 still reads one point
      {"|p\x80\x80" "0102", "\nPG_FILL: [1,2]<--"},  // and so does a negative one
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
      {"|1M00000000000x00000a|b^M|#", "\nMOUSE: [0,0] to [0,0] clk:NO clr:YES hcmd:\"a|b\"\nNO_MORE:"},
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
