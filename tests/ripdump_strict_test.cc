// The strict check's warnings, each with the script bytes that show it,
// and the script's line with a caret under the fault that the check shows
// a person.
#include <gtest/gtest.h>

#include <string>

#include "io/memory.h"
#include "reading/sauce.h"
#include "ripdump/carets.h"
#include "ripdump/in_memory.h"

namespace ripdump {
namespace {

struct Case {
  std::string script;
  std::string listing;
};

// Raw text that a script's commands are followed by, so that they reach
// the reading in the blocks they come in: the end of a script, where
// metadata may stand, is held back and read in one.
const std::string kAfter = "\r\n" + std::string(reading::kMostMetadata, ' ');

// Each script's strict check, however the script arrives; with as many
// faults for the exit status as lines.
void ExpectStrict(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{5}, kReadBlock}) {
      EXPECT_EQ(List(c.script + kAfter, "strict", block), c.listing)
          << c.script << ", blocks of " << block;
    }
    io::MemoryInput in(c.script);
    EXPECT_EQ(ListFrom(in, "strict", {"a.rip", false}).faults,
              static_cast<std::size_t>(std::count(c.listing.begin(), c.listing.end(), '\n')))
        << c.script;
  }
}

// The last number of a command of numbers alone, cut short by the end of
// the command: pointed at where its missing digit would stand, or at the
// bar when a continuation splits the command.
TEST(RipdumpStrict, ALastNumberCutShort) {
  ExpectStrict({
      {"!|c1",
       "a.rip:1:5: COLOR: warning: last number cut short: color has 1 of 2 digits, read "
       "as 1\n"},
      {"!|X2C9|X2C9A",
       "a.rip:1:7: PIXEL: warning: last number cut short: y has 1 of 2 digits, "
       "read as 9\n"},
      {"!|=0000001\r\n",
       "a.rip:1:11: LINE_STYLE: warning: last number cut short: thick has 1 of "
       "2 digits, read as 1\n"},
      {"!|c\\\n1|c01",
       "a.rip:1:2: COLOR: warning: last number cut short: color has 1 of 2 "
       "digits, read as 1\n"},
      {"!|c01|W00|S0101|Y00000100", ""},
  });
}

// Values past the last the protocol gives them, at their first digit.
TEST(RipdumpStrict, ValuesPastTheirRange) {
  const std::string kColour = ", past 15, the last colour of the palette\n";
  const std::string kMaster = ", past 63, the last colour of the master palette\n";
  ExpectStrict({
      {"!|c0F|c0G", "a.rip:1:8: COLOR: warning: color is 16" + kColour},
      // A continuation among the bytes passed over after the numbers moves none.
      {"!|c0G x\\\ny|c01", "a.rip:1:4: COLOR: warning: color is 16" + kColour},
      {"!|F0A0A0G|S0B0G|s000000000000000010",
       "a.rip:1:8: FILL: warning: border is 16" + kColour +
           "a.rip:1:14: FILL_STYLE: warning: color is 16" + kColour +
           "a.rip:1:34: FILL_PATTERN: warning: col is 36" + kColour},
      {"!|a0G00|a011S", "a.rip:1:4: ONE_PALETTE: warning: color is 16" + kColour +
                            "a.rip:1:12: ONE_PALETTE: warning: value is 64" + kMaster},
      {"!|Q00000000ZZ" + std::string(22, '0'),
       "a.rip:1:12: SET_PALETTE: warning: c5 is 1295" + kMaster},
      {"!|1B000002000000000G" + std::string(20, '0'),
       "a.rip:1:19: BUTTON_STYLE: warning: dback is 16" + kColour},
      {"!|Y0A000100|Y0B000100",
       "a.rip:1:14: FONT_STYLE: warning: font is 11, past 10, the last "
       "font\n"},
      {"!|S0B0F|S0C0F",
       "a.rip:1:10: FILL_STYLE: warning: pattern is 12, past 11, the last fill "
       "pattern\n"},
      {"!|W01|W02", "a.rip:1:8: WRITE_MODE: warning: mode is 2, past 1, the last write mode\n"},
  });
}

// Points past the screen's 639 x 349, of shapes and of point lists.
TEST(RipdumpStrict, PointsPastTheScreen) {
  ExpectStrict({
      {"!|L0000HR9P|L0000HS9Q",
       "a.rip:1:18: LINE: warning: x1 is 640, past 639, the last x of the screen\n"
       "a.rip:1:20: LINE: warning: y1 is 350, past 349, the last y of the screen\n"},
      {"!|P0300000A0AHS9P",
       "a.rip:1:14: POLYGON: warning: x of point 3 is 640, past 639, the "
       "last x of the screen\n"},
      {"!|X009Q|1G00000A0A009Q",
       "a.rip:1:6: PIXEL: warning: y is 350, past 349, the last y of the screen\n"
       "a.rip:1:21: COPY_REGION: warning: dest_line is 350, past 349, the last y of the "
       "screen\n"},
      // Text windows count character cells, not pixels.
      {"!|w00002G1900|g2G19|C0A0AZZ", ""},
  });
}

// A region of no width or height, or with its corners the wrong way round.
// A text window and a viewport are inclusive: equal corners are one cell or
// pixel, and all of zero a hidden window. A button's second corner counts
// only for a plain button that the style in force does not size.
TEST(RipdumpStrict, RegionsOfNoSizeOrInverted) {
  const std::string kPlain = "!|1B0000000074" + std::string(26, '0');  // PLAIN, unsized
  const std::string kIcon = "!|1B000000003K" + std::string(26, '0');   // ICON
  ExpectStrict({
      {"!|1M000A0A0A141000000X",
       "a.rip:1:7: MOUSE: warning: region [10,10] to [10,40] has no "
       "width\n"},
      {"!|1M000A0A0A0A1000000X",
       "a.rip:1:7: MOUSE: warning: region [10,10] to [10,10] has no "
       "width and no height\n"},
      {"!|1M001E0A0A141000000X",
       "a.rip:1:7: MOUSE: warning: region [50,10] to [10,40] is "
       "inverted: x1 is left of x0\n"},
      {"!|1T0A140A0A00",
       "a.rip:1:5: BEGIN_TEXT: warning: region [10,40] to [10,10] is inverted: "
       "y2 is above y1\n"},
      {"!|1C1E1E0A0A0",
       "a.rip:1:5: GET_IMAGE: warning: region [50,50] to [10,10] is inverted: x1 "
       "is left of x0 and y1 is above y0\n"},
      {"!|w0A0A0A0A00|v00000000|v0A0A0A0A|w0A0A000000",
       "a.rip:1:36: TEXT_WINDOW: warning: region "
       "[10,10] to [0,0] is inverted: x1 is left "
       "of x0 and y1 is above y0\n"},
      {"!|1U0A0A00000000X", ""},
      {kPlain + "|1U0A0A00000000X|1U0A0A1E14000000X",
       "a.rip:1:44: BUTTON: warning: region [10,10] to "
       "[0,0] is inverted: x1 is left of x0 and y1 is "
       "above y0\n"},
      {kIcon + "|1U0A0A00000000X", ""},
  });
}

// Commands after NO_MORE, which ends the scene: the first of them, after
// NO_MOREs sent three times as hosts do.
TEST(RipdumpStrict, CommandsAfterNoMore) {
  ExpectStrict({
      {"!|c01|#|#|#\r\n", ""},
      {"!|#|#|#\r\n!|c01|c02|#|L00000101",
       "a.rip:2:2: COLOR: warning: after NO_MORE (line 1), which ends the scene\n"
       "a.rip:2:12: LINE: warning: after NO_MORE (line 2), which ends the scene\n"},
  });
}

// Faults are listed as the check lists them, warnings among them in the
// order of the script; only strict counts warnings for the exit status.
TEST(RipdumpStrict, FaultsAndWarningsTogether) {
  const std::string script = "!|c1|L0102|c0G\n";
  ExpectStrict({{script,
                 "a.rip:1:5: COLOR: warning: last number cut short: color has 1 of 2 digits, read "
                 "as 1\n"
                 "a.rip:1:11: LINE: too few digits for x1: 2 needed, 0 given before '|'\n"
                 "a.rip:1:13: COLOR: warning: color is 16, past 15, the last colour of the "
                 "palette\n"}});
  io::MemoryInput in(script);
  EXPECT_EQ(ListFrom(in, "check", {"a.rip", false}).faults, 1u);
}

// The line under a line of the check, for a person: every byte one
// character, the caret under the fault, a long line cut around it.
TEST(RipdumpCarets, TheScriptLineUnderTheFault) {
  struct Shown {
    std::string bytes;
    std::uint64_t start;
    reading::Position at;
    std::string shown;
  };
  const std::string x60(60, 'x');
  const Shown cases[] = {
      {"!|c0F|L0A0A1E\r\n", 0, {13, 1, 14}, " 1 | !|c0F|L0A0A1E\n   |              ^\n"},
      {"ab\n!|@0A1\x7fHi\n", 0, {9, 2, 7}, " 2 | !|@0A1␡Hi\n   |       ^\n"},
      {std::string("!|T\t\0\xb0|c", 8), 0, {7, 1, 8}, " 1 | !|T␉␀░|c\n   |        ^\n"},
      {"!|c\x1aSAUCE00", 0, {3, 1, 4}, " 1 | !|c\n   |    ^\n"},  // metadata follows
      // Only what is kept of the script shows; a line is cut around the
      // fault, at the most shown.
      {"0A1E|cx\n", 100, {106, 7, 50}, " 7 | …0A1E|cx\n   |        ^\n"},
      {"!|@" + x60 + "!" + x60,
       0,
       {63, 12, 64},
       " 12 | …" + std::string(38, 'x') + "!" + std::string(37, 'x') + "…\n    | " +
           std::string(39, ' ') + "^\n"},
  };
  for (const Shown& c : cases) EXPECT_EQ(Carets::Shown(c.bytes, c.start, c.at), c.shown) << c.bytes;
}

// In the check, every line comes with its script line, the same however the
// script arrives, though the rest of a line may come after its fault; a
// line of faults waits for the rest of its own.
TEST(RipdumpCarets, UnderEveryLineOfTheCheck) {
  Choices carets;
  carets.carets = true;
  const std::string script = "!|c0F|L0A0A1E\r\n!|cx|c0|\n" + kAfter + "\n!|c";
  const std::string want =
      "a.rip:1:14: LINE: too few digits for y1: 2 needed, 0 given before CR (0x0D)\n"
      " 1 | !|c0F|L0A0A1E\n"
      "   |              ^\n"
      "a.rip:2:4: COLOR: non-MegaNum digit in color: 'x' is not a base-36 digit (0-9, A-Z)\n"
      " 2 | !|cx|c0|\n"
      "   |    ^\n"
      "a.rip:2:9: |: missing command character\n"
      " 2 | !|cx|c0|\n"
      "   |         ^\n"
      "a.rip:5:4: COLOR: too few digits for color: 2 needed, 0 given before the end of the "
      "script\n"
      " 5 | !|c\n"
      "   |    ^\n";
  for (std::size_t block = 1; block <= 20; ++block) {
    EXPECT_EQ(List(script, "check", block, {"a.rip", false}, carets), want) << block;
    EXPECT_EQ(List(script, "strict", block, {"a.rip", false}, carets),
              want.substr(0, want.find("a.rip:2:9")) +
                  "a.rip:2:8: COLOR: warning: last number cut short: color has 1 of 2 digits, "
                  "read as 0\n 2 | !|cx|c0|\n   |        ^\n" +
                  want.substr(want.find("a.rip:2:9")))
        << block;
  }
  EXPECT_EQ(List(script, "check", kReadBlock, {"a.rip", false}),
            "a.rip:1:14: LINE: too few "
            "digits for y1: 2 needed, 0 given before CR (0x0D)\na.rip:2:4: COLOR: non-MegaNum "
            "digit in color: 'x' is not a base-36 digit (0-9, A-Z)\na.rip:2:9: |: missing command "
            "character\na.rip:5:4: COLOR: too few digits for color: 2 needed, 0 given before the "
            "end of the script\n");
}

}  // namespace
}  // namespace ripdump
