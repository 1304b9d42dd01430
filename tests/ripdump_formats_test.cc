// The formats for people: the text listing and the check; and the bounds
// of every format's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "io/convert.h"
#include "io/memory.h"
#include "ripdump/check_listing.h"
#include "ripdump/in_memory.h"
#include "ripdump/json_listing.h"
#include "ripdump/names.h"
#include "ripdump/text_listing.h"

namespace ripdump {
namespace {

struct Case {
  std::string script;
  std::string listing;
};

void ExpectText(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(List(c.script, "text"), c.listing) << c.script;
}

TEST(RipdumpText, PointsAndNumbers) {
  ExpectText({
      {"!|L00001010", "1: LINE [0,0] to [36,36]\n"},
      {"!|g0A14", "1: GOTOXY [10,40]\n"},
      {"!|O0A0B002K0506", "1: OVAL [10,11] start:0 end:92 X-radius:5 Y-radius:6\n"},
      {"!|Z010203040506070809", "1: BEZIER [1,2] via [3,4] and [5,6] to [7,8] segments:9\n"},
      {"!|P0201020304", "1: POLYGON npoints:2 [1,2] to [3,4]\n"},
      {"!|l00", "1: POLYLINE npoints:0\n"},
      {"!|1G010203040005", "1: COPY_REGION [1,2] to [3,4] dest_line:5\n"},
      {"!|Q000102030405060708090A0B0C0D0E0Z",
       "1: SET_PALETTE 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 35\n"},
      {"!|#|1K", "1: NO_MORE\n1: KILL_MOUSE_FIELDS\n"},
      // The line of each command's bar.
      {"!|c01\r\n\r\n!|c02|c\\\n03", "1: COLOR DK_BLUE\n3: COLOR DK_GRN\n3: COLOR DK_CYAN\n"},
  });
}

TEST(RipdumpText, NamedValues) {
  ExpectText({
      {"!|c0F", "1: COLOR WHITE\n"},
      {"!|c0G", "1: COLOR UNKNOWN(16)\n"},
      {"!|a0F1Z", "1: ONE_PALETTE WHITE value:71\n"},
      {"!|W01", "1: WRITE_MODE XOR\n"},
      {"!|S0B0E", "1: FILL_STYLE DOTS color:YELLOW\n"},
      {"!|F01020F", "1: FILL [1,2] border:WHITE\n"},
      {"!|w0A0B1J1K12", "1: TEXT_WINDOW [10,11] to [55,56] wrap:YES size:8x14\n"},
      {"!|Y01000200", "1: FONT_STYLE TRIPLEX direction:HORIZONTAL size:2\n"},
      {"!|Y06000100", "1: FONT_STYLE SIMPLEX direction:HORIZONTAL size:1\n"},
      {"!|Y0A010305", "1: FONT_STYLE BOLD direction:VERTICAL size:3 res:5\n"},
      {"!|Y0B000100", "1: FONT_STYLE UNKNOWN(11) direction:HORIZONTAL size:1\n"},
      {"!|=00000001", "1: LINE_STYLE SOLID user_pat:0x0000 thick:1\n"},
      {"!|=041EKF01", "1: LINE_STYLE USER user_pat:0xFFFF thick:1\n"},
      {"!|s73007300730073000F",
       "1: FILL_PATTERN rows:0xFF,0x00,0xFF,0x00,0xFF,0x00,0xFF,0x00 color:WHITE\n"},
      {"!|1P0102040", "1: PUT_IMAGE [1,2] mode:NOT\n"},
      {"!|1I010200110FACE.ICN", "1: LOAD_ICON [1,2] mode:COPY clipboard:YES res:36 \"FACE.ICN\"\n"},
      {"!|1t0ab", "1: REGION_TEXT justify:NO \"ab\"\n"},
      {"!|1\x1b"
       "2000$X$",
       "1: QUERY mode:TEXT_CLICK \"$X$\"\n"},
      {"!|1F040000F", "1: FILE_QUERY mode:NAME_SIZE_DATE_TIME \"F\"\n"},
      {"!|9\x1b"
       "17020000F<>",
       "1: ENTER_BLOCK_MODE mode:UPLOAD proto:ZMODEM file_type:2 \"F<>\"\n"},
      // Reserved numbers only when they are not 0.
      {"!|1R00000000A.RIP|1R00000001A.RIP",
       "1: READ_SCENE \"A.RIP\"\n1: READ_SCENE res:1 \"A.RIP\"\n"},
      {"!|1M00010203041000000HELP^M", "1: MOUSE [1,2] to [3,4] clk:YES clr:NO \"HELP^M\"\n"},
      {"!|1M05010203040100003X", "1: MOUSE num:5 [1,2] to [3,4] clk:NO clr:YES res:3 \"X\"\n"},
  });
}

// Once a palette command has changed an entry, a colour of that entry is
// shown as ENTRY=MASTER(SHOWS): the master colour, and the colour of the
// default palette it is, or its RGB value. The entry a palette command
// sets keeps its default name; RESET_WINDOWS brings the names back.
TEST(RipdumpText, ColoursFollowThePalette) {
  ExpectText({
      {"!|a0117|c01|c02",
       "1: ONE_PALETTE DK_BLUE value:43\n1: COLOR 1=43(#55AAFF)\n"
       "1: COLOR DK_GRN\n"},
      {"!|a011R|S010E|a0E00|F00000E",
       "1: ONE_PALETTE DK_BLUE value:63\n"
       "1: FILL_STYLE FGD color:YELLOW\n"
       "1: ONE_PALETTE YELLOW value:0\n"
       "1: FILL [0,0] border:14=0(BLACK)\n"},
      {"!|Q0K0102030405060718191A1B1C1D1E1F|c00|c06|c0F",
       "1: SET_PALETTE 20 1 2 3 4 5 6 7 44 45 "
       "46 47 48 49 50 51\n"
       "1: COLOR 0=20(DK_YEL)\n"
       "1: COLOR 6=6(#AAAA00)\n"
       "1: COLOR 15=51(#55FFAA)\n"},
      // Set back to its default, an entry has its name again; so has every
      // entry after RESET_WINDOWS.
      {"!|a0117|a0101|c01|a0200|*|c02",
       "1: ONE_PALETTE DK_BLUE value:43\n"
       "1: ONE_PALETTE DK_BLUE value:1\n1: COLOR DK_BLUE\n"
       "1: ONE_PALETTE DK_GRN value:0\n1: RESET_WINDOWS\n"
       "1: COLOR DK_GRN\n"},
      {"!|a011S|1B0000020000000101010101000101"
       "01000000",
       "1: ONE_PALETTE DK_BLUE value:64\n"
       "1: BUTTON_STYLE wid:0 hgt:0 orient:CENTER flags:NONE bevsize:0 dfore:1=64(UNKNOWN) "
       "dback:1=64(UNKNOWN) bright:1=64(UNKNOWN) dark:1=64(UNKNOWN) surface:1=64(UNKNOWN) "
       "grp_no:0 flags2:CHECK_BOX uline_col:1=64(UNKNOWN) corner_col:1=64(UNKNOWN)\n"},
      // A malformed palette command, or one of an entry past 15, changes nothing.
      {"!|a011x|a0G17|c01|c0G",
       "1: ONE_PALETTE DK_BLUE ERROR: non-MegaNum digit in value: 'x' "
       "is not a base-36 digit (0-9, A-Z)\n"
       "1: ONE_PALETTE UNKNOWN(16) value:43\n1: COLOR DK_BLUE\n"
       "1: COLOR UNKNOWN(16)\n"},
  });
  // Each script starts with the default palette.
  io::StringOutput out;
  io::Output output(out, false);
  TextListing text({"a.rip", false}, output.sink());
  for (const char* script : {"!|a0117|c01", "!|c01"}) {
    io::MemoryInput in(script);
    io::Input input(in, false);
    text.Read(input.source(), 0);
  }
  output.Finish();
  EXPECT_EQ(out.text,
            "1: ONE_PALETTE DK_BLUE value:43\n1: COLOR 1=43(#55AAFF)\n1: COLOR DK_BLUE\n");
}

// Without line numbers, for two versions of a script to compare line by
// line; the file's name, when shown, is followed by a colon and a space.
TEST(RipdumpText, WithoutLineNumbers) {
  Choices unnumbered;
  unnumbered.line_numbers = false;
  const std::string script = "!|c0F\r\n\r\n!|L0102|d";
  EXPECT_EQ(List(script, "text", kReadBlock, {"a.rip", false}, unnumbered),
            "COLOR WHITE\nLINE [1,2] ERROR: too few digits for x1: 2 needed, 0 given before "
            "'|'\n|d ERROR: unknown introducer\n");
  EXPECT_EQ(List(script, "text", 3, {"art/a.rip", true}, unnumbered),
            "art/a.rip: COLOR WHITE\nart/a.rip: LINE [1,2] ERROR: too few digits for x1: 2 "
            "needed, 0 given before '|'\nart/a.rip: |d ERROR: unknown introducer\n");
  // The other formats keep their line numbers.
  EXPECT_EQ(List(script, "check", kReadBlock, {"a.rip", false}, unnumbered),
            "a.rip:3:8: LINE: too few digits for x1: 2 needed, 0 given before '|'\n"
            "a.rip:3:9: |d: unknown introducer\n");
  EXPECT_EQ(List(script, "json", kReadBlock, {"a.rip", false}, unnumbered), List(script));
}

TEST(RipdumpText, FlagsAndHotKeys) {
  ExpectText({
      {"!|1B0A0B02001C030F000F080700020F07000000",
       "1: BUTTON_STYLE wid:10 hgt:11 orient:CENTER flags:RECESSED+DROP_SHADOW bevsize:3 "
       "dfore:WHITE dback:BLACK bright:WHITE dark:DK_GRAY surface:GRAY grp_no:0 "
       "flags2:HIGHLIGHT_HOTKEY uline_col:WHITE corner_col:GRAY\n"},
      // Bits with no name are added as a number.
      {"!|1B00000Z1EKH000000000000000Z0000000000",
       "1: BUTTON_STYLE wid:0 hgt:0 orient:UNKNOWN(35) flags:CLIPBOARD+65536 bevsize:0 "
       "dfore:BLACK dback:BLACK bright:BLACK dark:BLACK surface:BLACK grp_no:0 "
       "flags2:CHECK_BOX+HIGHLIGHT_HOTKEY+32 uline_col:BLACK corner_col:BLACK\n"},
      {"!|1U0A0A1E142T00<>Go<>GO^M",
       "1: BUTTON [10,10] to [50,40] hotkey:\"e\" flags:NONE \"<>Go<>GO^M\"\n"},
      {"!|1U000000000D30x", "1: BUTTON [0,0] to [0,0] hotkey:^M flags:SELECTED+DEFAULT \"x\"\n"},
      {"!|1U000000007300|1U000000000000|1U000000000Y00|1U000000005K00",
       "1: BUTTON [0,0] to [0,0] hotkey:ANY flags:NONE \"\"\n"
       "1: BUTTON [0,0] to [0,0] hotkey:NONE flags:NONE \"\"\n"
       "1: BUTTON [0,0] to [0,0] hotkey:\"\\\"\" flags:NONE \"\"\n"
       "1: BUTTON [0,0] to [0,0] hotkey:200 flags:NONE \"\"\n"},
      {"!|1D00700x", "1: DEFINE flags:SAVE+NO_BLANK+NON_INTERACTIVE \"x\"\n"},
  });
}

TEST(RipdumpText, QuotedTextsStayOnTheirLine) {
  ExpectText({
      {"!|@0A0BHi \"there\"\\\\", "1: TEXT_XY [10,11] \"Hi \\\"there\\\"\\\\\"\n"},
      {"!|T\tA\xb0\x1b\x7f\\\r\nB\rx", "1: TEXT \"\\tA░\\x1b\\x7fB\"\n"},
  });
}

TEST(RipdumpText, MalformedCommandsShowWhatWasRead) {
  ExpectText({
      {"!|L0102",
       "1: LINE [1,2] ERROR: too few digits for x1: 2 needed, 0 given before the end "
       "of the script\n"},
      {"!|L010203|",
       "1: LINE [1,2] to [3,?] ERROR: too few digits for y1: 2 needed, 0 given "
       "before '|'\n1: | ERROR: missing command character\n"},
      {"!|L01x2",
       "1: LINE [1,?] ERROR: non-MegaNum digit in y0: 'x' is not a base-36 digit "
       "(0-9, A-Z)\n"},
      {"!|c\r\n",
       "1: COLOR ERROR: too few digits for color: 2 needed, 0 given before CR "
       "(0x0D)\n"},
      {"!|P03010203\n",
       "1: POLYGON npoints:3 [1,2] ERROR: too few digits for points: 3 points "
       "announced, 1 given before LF (0x0A)\n"},
      {"!|P0",
       "1: POLYGON ERROR: too few digits for npoints: 2 needed, 1 given before the end "
       "of the script\n"},
      {"!|1U0A0A1E14",
       "1: BUTTON [10,10] to [50,40] ERROR: too few digits for hotkey: 2 needed, "
       "0 given before the end of the script\n"},
      {"!|d01", "1: |d ERROR: unknown introducer\n"},
      {"!|5\x1b", "1: |5\\x1b ERROR: unknown introducer\n"},
      {"!|1|", "1: |1 ERROR: missing command character\n1: | ERROR: missing command character\n"},
  });
}

// The byte that stands where a digit must is named, so that one that
// cannot be seen shows; a short point list gives its counts.
TEST(RipdumpText, TheFaultIsNamed) {
  const std::string kNot = " is not a base-36 digit (0-9, A-Z)\n";
  ExpectText({
      {"!|@0A1\x7fHi", "1: TEXT_XY [10,?] ERROR: non-MegaNum digit in y: DEL (0x7F)" + kNot},
      {std::string("!|c0\0", 5), "1: COLOR ERROR: non-MegaNum digit in color: NUL (0x00)" + kNot},
      {"!|c\t1", "1: COLOR ERROR: non-MegaNum digit in color: TAB (0x09)" + kNot},
      {"!|c0\x1a", "1: COLOR ERROR: non-MegaNum digit in color: SUB (0x1A)" + kNot},
      {"!|c1 ", "1: COLOR ERROR: non-MegaNum digit in color: space (0x20)" + kNot},
      {"!|cf", "1: COLOR ERROR: non-MegaNum digit in color: 'f'" + kNot},
      {"!|c\\|c01", "1: COLOR ERROR: non-MegaNum digit in color: '\\'" + kNot},
      {"!|c\xb0", "1: COLOR ERROR: non-MegaNum digit in color: '░' (0xB0)" + kNot},
      {"!|p0301020304x",
       "1: FILL_POLYGON npoints:3 [1,2] to [3,4] ERROR: non-MegaNum digit in "
       "points: 'x' is not a base-36 digit (0-9, A-Z), in point 3 of 3\n"},
      {"!|l0100",
       "1: POLYLINE npoints:1 ERROR: too few digits for points: 1 point announced, 0 "
       "given before the end of the script\n"},
      // Digits split by a continuation count as one number's.
      {"!|Y0\\\n1\r\n",
       "1: FONT_STYLE TRIPLEX ERROR: too few digits for direction: 2 needed, "
       "0 given before CR (0x0D)\n"},
      {"!|L0A0\\\n|",
       "1: LINE [10,?] ERROR: too few digits for y0: 2 needed, 1 given before "
       "'|'\n2: | ERROR: missing command character\n"},
  });
}

TEST(RipdumpText, TheFileBeforeTheLineWhenAsked) {
  EXPECT_EQ(List("!|c0F\n!|d", "text", kReadBlock, {"art/a.rip", true}),
            "art/a.rip:1: COLOR WHITE\nart/a.rip:2: |d ERROR: unknown introducer\n");
}

// The line and column are those of the byte at fault: one that is no
// digit, the first of an unknown introducer, or what ended the command too
// soon (a bar, a line end, or just past the script's last byte).
TEST(RipdumpCheck, OneLinePerMalformedCommand) {
  const Case cases[] = {
      {"!|c0F|L00001010|1U0A0A1E142T00<>Go<>GO^M\r\n", ""},
      {"!|c0F|L0102\r\n!|d|",
       "a.rip:1:12: LINE: too few digits for x1: 2 needed, 0 given before CR (0x0D)\n"
       "a.rip:2:3: |d: unknown introducer\n"
       "a.rip:2:5: |: missing command character\n"},
      {"!|1\x1b|5\x1bx",
       "a.rip:1:5: QUERY: too few digits for mode: 1 needed, 0 given before '|'\n"
       "a.rip:1:6: |5\\x1b: unknown introducer\n"},
      {"!|L0102\n", "a.rip:1:8: LINE: too few digits for x1: 2 needed, 0 given before LF (0x0A)\n"},
      {"!|c0\\\nx",
       "a.rip:2:1: COLOR: non-MegaNum digit in color: 'x' is not a base-36 digit "
       "(0-9, A-Z)\n"},
      // On the physical line the fault stands on, after a continuation.
      {"!|c01\\\n|L01",
       "a.rip:2:5: LINE: too few digits for y0: 2 needed, 0 given before the "
       "end of the script\n"},
      {"!|L0\\\r\n1x",
       "a.rip:2:2: LINE: non-MegaNum digit in y0: 'x' is not a base-36 digit "
       "(0-9, A-Z)\n"},
      {"!|\\\n$X", "a.rip:2:1: |$: unknown introducer\n"},
      {"!|1\\\nZ", "a.rip:2:1: |1Z: unknown introducer\n"},
      {"  \x02|a0B0g",
       "a.rip:1:9: ONE_PALETTE: non-MegaNum digit in value: 'g' is not a "
       "base-36 digit (0-9, A-Z)\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(List(c.script, "check"), c.listing) << c.script;
  }
  // The file is named even when the other formats would leave it out.
  EXPECT_EQ(List("!|c", "check", kReadBlock, {"-", false}),
            "-:1:4: COLOR: too few digits for color: 2 needed, 0 given before the end of the "
            "script\n");
}

// A file's name is the system's bytes, not the script's: in the formats for
// people its control characters are escaped as in texts and a backslash
// doubled, so that it cannot move the terminal or forge a line; in JSON a
// name that is not UTF-8 is the base64 of its bytes, so that the line stays
// UTF-8. An ordinary name, and "-", stand as they are.
TEST(RipdumpFormats, NamesCannotMoveTheTerminal) {
#ifdef _WIN32
  const std::string backslash = "back\\slash.rip";  // the separator of folders
#else
  const std::string backslash = "back\\\\slash.rip";
#endif
  struct Name {
    std::string name, text, json;
  };
  const Name names[] = {
      {"art/a.rip", "art/a.rip", "\"art/a.rip\""},
      {"-", "-", "\"-\""},
      {"x\x1b]0;PWNED\x07\x1b[2J.rip", "x\\x1b]0;PWNED\\x07\\x1b[2J.rip",
       "\"x\\u001b]0;PWNED\\u0007\\u001b[2J.rip\""},
      {"a\nb\r\t\x7f.rip", "a\\nb\\r\\t\\x7f.rip", "\"a\\nb\\r\\t\x7f.rip\""},
      {"caf\xc3\xa9 \"q\".rip", "caf\xc3\xa9 \"q\".rip", "\"caf\xc3\xa9 \\\"q\\\".rip\""},
      {"back\\slash.rip", backslash, "\"back\\\\slash.rip\""},
      {"l\xe9.rip", "l\xe9.rip", R"({"bytes": "bOkucmlw"})"},
      {"\xff", "\xff", R"({"bytes": "/w=="})"},
      {"ab\xff", "ab\xff", R"({"bytes": "YWL/"})"},
  };
  for (const Name& n : names) {
    const FileLabel file{n.name, true};
    const std::string fault =
        "too few digits for color: 2 needed, 0 given before the end of the script\n";
    EXPECT_EQ(List("!|c", "text", kReadBlock, file), n.text + ":1: COLOR ERROR: " + fault)
        << n.text;
    EXPECT_EQ(List("!|c", "check", kReadBlock, file), n.text + ":1:4: COLOR: " + fault) << n.text;
    EXPECT_EQ(List("!|c", "json", kReadBlock, file),
              "{\"file\": " + n.json +
                  R"(, "offset": 1, "line": 1, "cmd": "c", "name": "COLOR", )"
                  R"("error": "too few digits for color"})"
                  "\n")
        << n.text;
  }
}

// What is UTF-8 and what is not, of the names that JSON writes as strings.
TEST(RipdumpFormats, WellFormedUtf8) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"\xc3\xa9", true},
      {"\xe0\xa0\x80", true},
      {"\xed\x9f\xbf", true},
      {"\xf0\x9f\x98\x80", true},
      {"\xf4\x8f\xbf\xbf", true},
      {"\x80", false},              // a continuation byte that follows nothing
      {"\xc0\xaf", false},          // "/" in two bytes
      {"\xe0\x9f\xbf", false},      // U+07FF in three
      {"\xf0\x8f\xbf\xbf", false},  // U+FFFF in four
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xe2\x82", false},          // cut short at the end
      {"\xe2\x82x", false},         // cut short by another character
      {"\xf8\x88\x80\x80\x80", false},
  };
  for (const auto& [bytes, utf8] : cases) {
    std::string hex;
    for (char c : bytes) hex += std::to_string(static_cast<unsigned char>(c)) + " ";
    EXPECT_EQ(IsUtf8(bytes), utf8) << hex;
  }
}

// A format may list several scripts, one after another.
TEST(RipdumpFormats, OneListingForSeveralScripts) {
  io::StringOutput out;
  io::Output output(out, false);
  JsonListing json({"a.rip", false}, output.sink());
  TextListing text({"a.rip", false}, output.sink());
  for (const char* script : {"\r\n\r\n!|c01", "!|c02"}) {
    for (Listing* listing : {static_cast<Listing*>(&json), static_cast<Listing*>(&text)}) {
      io::MemoryInput in(script);
      io::Input input(in, false);
      listing->Read(input.source(), 0);
    }
  }
  output.Finish();
  EXPECT_EQ(out.text, R"({"offset": 5, "line": 3, "cmd": "c", "name": "COLOR", "color": 1})"
                      "\n"
                      "3: COLOR DK_BLUE\n"
                      R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 2})"
                      "\n"
                      "1: COLOR DK_GRN\n");
}

// Every row at its widest, in every format: every number at its largest,
// the longest point list, and so each name and flag at its longest that
// the largest value gives; well-formed, and malformed at its last
// parameter. No record may take more than its row's bound (a debug build
// also checks each one as it is written), nor less than half of it: a
// bound far too loose would hide a fault of the bound itself. The offset,
// line and column of these records have one or two digits, where a bound
// holds twenty.
TEST(RipdumpFormats, NoRecordOutgrowsItsBound) {
  constexpr std::size_t kUnwritten = 20 - 1;  // digits of the offset 1 and the line 1
  const auto one_line = [](const std::string& listing) {
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 1) << listing;
    return listing.size();
  };
  for (std::size_t r = 0; r < kCommandCount; ++r) {
    const CommandRow& row = kCommandRows[r];
    std::string widest = "!|" + std::string(row.cmd);
    std::string faulty = widest;  // its last parameter at fault
    for (std::size_t i = 0; i < row.count; ++i) {
      const Param& p = row.param_array[i];
      const bool last = i + 1 == row.count || row.param_array[i + 1].kind == Kind::kText;
      if (p.kind == Kind::kNumber) {
        widest += std::string(p.width, 'Z');
        faulty += last ? std::string(p.width - 1u, 'Z') + "x" : std::string(p.width, 'Z');
      } else if (p.kind == Kind::kPoints) {
        std::string points;
        for (std::size_t k = 0; k < kMaxPoints; ++k) points += "ZZZZ";
        widest += points;
        faulty += points.substr(0, points.size() - 1);
      }
    }
    SCOPED_TRACE(row.name);
    const std::size_t text = one_line(List(widest, "text")) + kUnwritten;
    EXPECT_LE(text, TextListing::MostRecord(r, false));
    EXPECT_GT(text, TextListing::MostRecord(r, false) / 2);
    const std::size_t json = one_line(List(widest, "json")) + 2 * kUnwritten;
    EXPECT_LE(json, JsonListing::MostRecord(r, false));
    EXPECT_GT(json, JsonListing::MostRecord(r, false) / 2);
    if (row.leading_numbers == 0) continue;  // nothing that can be at fault
    const std::size_t bad_text = one_line(List(faulty, "text")) + kUnwritten;
    EXPECT_LE(bad_text, TextListing::MostRecord(r, true));
    EXPECT_GT(bad_text, TextListing::MostRecord(r, true) / 2);
    const std::size_t bad_json = one_line(List(faulty, "json")) + 2 * kUnwritten;
    EXPECT_LE(bad_json, JsonListing::MostRecord(r, true));
    EXPECT_GT(bad_json, JsonListing::MostRecord(r, true) / 2);
    // The check's line, less the file's name and its colon ("a.rip:").
    const std::size_t check = one_line(List(faulty, "check")) - 6 + 2 * kUnwritten;
    EXPECT_LE(check, CheckListing::MostRecord(r));
    EXPECT_GT(check, CheckListing::MostRecord(r) / 2);
  }
  // The longest introducer of no row: nine level digits and a control byte.
  const std::string unknown = "!|123456789\x01";
  const std::size_t text = one_line(List(unknown, "text")) + kUnwritten;
  EXPECT_LE(text, TextListing::MostUnknown());
  EXPECT_GT(text, TextListing::MostUnknown() / 2);
  const std::size_t json = one_line(List(unknown, "json")) + 2 * kUnwritten;
  EXPECT_LE(json, JsonListing::MostUnknown());
  EXPECT_GT(json, JsonListing::MostUnknown() / 2);
  const std::size_t check = one_line(List(unknown, "check")) - 6 + 2 * kUnwritten;
  EXPECT_LE(check, CheckListing::MostUnknown());
  EXPECT_GT(check, CheckListing::MostUnknown() / 2);
}

}  // namespace
}  // namespace ripdump
