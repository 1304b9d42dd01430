// ripdraw as a user runs it: which pictures it writes where, what it says
// on standard error, and its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "io/platform.h"
#include "tests/ripdraw_cases.h"

namespace ripdraw::testing {
namespace {

namespace fs = std::filesystem;

// Starts the program in a temporary folder that holds a.rip and b.rip, and checks the pictures,
// messages and exit status it leaves. Tables of rows go to ExpectRuns, which runs them in order,
// draws the expected pictures itself through Png, and compares the folder's files with those there
// at its start plus the ones the row names. It removes the files a run added before the next row
// starts, so a picture left by one row cannot satisfy another. The other tests call Ripdraw
// themselves, to check a prefix, escaped names or the example pictures.
TEST_F(RipdrawCli, PicturesBesideScriptsAndOnStandardOutput) {
  ExpectRuns(
      {
          {{"a.rip"}, "", {{"a.rip.png", kScriptA}}, "", "", 0},
          {{"a.rip", "b.rip"}, "", {{"a.rip.png", kScriptA}, {"b.rip.png", kScriptB}}, "", "", 0},
          {{}, kScriptA, {}, kScriptA, "", 0},
          {{"-"}, kScriptB, {}, kScriptB, "", 0},
          {{"-o", "pic.png", "a.rip"}, "", {{"pic.png", kScriptA}}, "", "", 0},
          {{"--output=pic.png", "a.rip"}, "", {{"pic.png", kScriptA}}, "", "", 0},
          {{"-opic.png", "a.rip"}, "", {{"pic.png", kScriptA}}, "", "", 0},
          {{"a.rip", "--out", "pic.png"}, "", {{"pic.png", kScriptA}}, "", "", 0},
          {{"-o", "-", "a.rip"}, "", {}, kScriptA, "", 0},
          {{"-o", "pic.png"}, kScriptB, {{"pic.png", kScriptB}}, "", "", 0},
          {{"-d", "pics", "a.rip", "b.rip"},
           "",
           {{"pics/a.rip.png", kScriptA}, {"pics/b.rip.png", kScriptB}},
           "",
           "",
           0},
          {{"--", "b.rip"}, "", {{"b.rip.png", kScriptB}}, "", "", 0},
      },
      dir_);
}

// The widths 1 and 4096 are the two ends of the accepted range; UsageErrors holds the values just
// outside it, 0 and 4097.
TEST_F(RipdrawCli, Thumbnails) {
  for (const char* width : {"1", "320", "4096"}) {
    // The same width goes to the program as text and, as the row's last field, to Png as a number,
    // so both pictures are scaled alike.
    const int n = std::stoi(width);
    const std::string long_form = std::string("--width=") + width;
    ExpectRuns(
        {
            {{long_form, "a.rip"}, "", {{"a.rip.png", kScriptA}}, "", "", 0, n},
            {{"-w", width, "-o", "-", "b.rip"}, "", {}, kScriptB, "", 0, n},
        },
        dir_);
  }
}

// No row names a picture, so ExpectRuns also proves that a bad command line stops the run before
// a.rip is drawn. The messages spell an option in one way however it was given: "--width 4097" is
// reported as --width=4097, and "-w12x" as -w 12x. In "-rx" only the x is named, as -r is an
// option. "--icons a.rip b.rip" takes a.rip as its value, so the complaint is about that folder.
TEST_F(RipdrawCli, UsageErrors) {
  ExpectRuns(
      {
          {{"--bogus", "a.rip"}, "", {}, "", "ripdraw: --bogus: unknown option\n" + kTry, 2},
          {{"-x", "a.rip"}, "", {}, "", "ripdraw: -x: unknown option\n" + kTry, 2},
          {{"-rx", "a.rip"}, "", {}, "", "ripdraw: -x: unknown option\n" + kTry, 2},
          {{"--=x", "a.rip"}, "", {}, "", "ripdraw: --=x: unknown option\n" + kTry, 2},
          {{"a.rip", "--output"}, "", {}, "", "ripdraw: --output: needs a value\n" + kTry, 2},
          {{"a.rip", "-o"}, "", {}, "", "ripdraw: -o: needs a value\n" + kTry, 2},
          {{"--recursive=yes"}, "", {}, "", "ripdraw: --recursive=yes: takes no value\n" + kTry, 2},
          {{"--width=0", "a.rip"},
           "",
           {},
           "",
           "ripdraw: --width=0: needs a width from 1 to 4096 pixels\n" + kTry,
           2},
          {{"--width", "4097", "a.rip"},
           "",
           {},
           "",
           "ripdraw: --width=4097: needs a width from 1 to 4096 pixels\n" + kTry,
           2},
          {{"-w", "wide", "a.rip"},
           "",
           {},
           "",
           "ripdraw: -w wide: needs a width from 1 to 4096 pixels\n" + kTry,
           2},
          {{"-w12x", "a.rip"},
           "",
           {},
           "",
           "ripdraw: -w 12x: needs a width from 1 to 4096 pixels\n" + kTry,
           2},
          {{"-j", "0", "a.rip"},
           "",
           {},
           "",
           "ripdraw: -j 0: needs a number from 1 to 1024\n" + kTry,
           2},
          {{"--jobs=-3", "a.rip"},
           "",
           {},
           "",
           "ripdraw: --jobs=-3: needs a number from 1 to 1024\n" + kTry,
           2},
          {{"--fonts=nowhere", "a.rip"},
           "",
           {},
           "",
           "ripdraw: --fonts=nowhere: no such folder\n" + kTry,
           2},
          {{"--icons", "a.rip", "b.rip"},
           "",
           {},
           "",
           "ripdraw: --icons=a.rip: no such folder\n" + kTry,
           2},
          {{"-d", "", "a.rip"}, "", {}, "", "ripdraw: -d: needs a folder\n" + kTry, 2},
          {{"-o", "x.png", "a.rip", "b.rip"},
           "",
           {},
           "",
           "ripdraw: -o: names the picture of one FILE, not of 2\n" + kTry,
           2},
          {{"-o", "x.png", "-r", "a.rip"},
           "",
           {},
           "",
           "ripdraw: -o: cannot go with -r\n" + kTry,
           2},
          {{"-o", "x.png", "-d", "pics", "a.rip"},
           "",
           {},
           "",
           "ripdraw: -o: cannot go with -d\n" + kTry,
           2},
      },
      dir_);
}

TEST_F(RipdrawCli, HelpAndVersion) {
  const Ran help = Ripdraw({"--help"}, dir_);
  // Only the first line is compared, so the list of options below it can change without breaking
  // the test.
  EXPECT_TRUE(help.out.starts_with(vscr::testing::Lines("Usage: ripdraw [OPTION]... [FILE]...\n")))
      << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);
  // The option is shortened and comes after a script, yet it must still win: the status is 0 and
  // a.rip is left undrawn, which the last check of this test confirms.
  const Ran version = Ripdraw({"a.rip", "--vers"}, dir_);
  EXPECT_EQ(version.out,
            vscr::testing::Lines("ripdraw (VECTORSCRIBER) " VECTORSCRIBER_VERSION "\n"));
  EXPECT_EQ(version.status, 0);
  EXPECT_FALSE(fs::exists(dir_ / "a.rip.png"));
}

// A script that cannot be read is named and the others are drawn; two
// scripts never write one picture.
TEST_F(RipdrawCli, ScriptsThatCannotBeDrawn) {
  // These stay in place for the whole table: art is a folder given where a script belongs, and sub
  // holds a second a.rip whose picture would get the same name under -d.
  fs::create_directories(dir_ / "art");
  fs::create_directories(dir_ / "sub");
  // It has to be written before ExpectRuns is called, which notes the files present at its start
  // and would report a later one as unexpected. Its content differs from the first a.rip, so the
  // comparison shows which of the two was drawn to out/a.rip.png.
  WriteFile(dir_ / "sub/a.rip", kScriptB);
  // What the system says of a file that is not there, as the program hears it.
  io::InputFile none;
  ASSERT_FALSE(none.Open((dir_ / "missing.rip").string().c_str()));
  // The reason is taken from the system right after the failed open, so the expected message
  // follows the platform's own wording.
  const std::string missing = "ripdraw: missing.rip: " + io::LastError() + "\n";
  // A script that fails does not stop the rest, but it does make the status 2. The third row is
  // different: "-" counts as a FILE, so -o has two of them, which is a usage error, and nothing is
  // drawn.
  ExpectRuns(
      {
          {{"missing.rip", "art", "a.rip"},
           "",
           {{"a.rip.png", kScriptA}},
           "",
           missing + "ripdraw: art: is a folder (draw its scripts with -r)\n",
           2},
          {{"-d", "out", "a.rip", "sub/a.rip"},
           "",
           {{"out/a.rip.png", kScriptA}},
           "",
           "ripdraw: sub/a.rip: not drawn: out/a.rip.png takes the picture of a.rip\n",
           2},
          {{"-", "a.rip", "-o", "-"},
           kScriptB,
           {},
           "",
           "ripdraw: -o: names the picture of one FILE, not of 2\n" + kTry,
           2},
          {{"-", "-"},
           kScriptB,
           {},
           kScriptB,
           "ripdraw: -: not drawn: standard output takes the picture of -\n",
           2},
      },
      dir_);
}

// A name is shown with its control characters escaped, so that it cannot
// move the terminal or make a line of its own.
TEST_F(RipdrawCli, NamesAreEscaped) {
  // Neither file exists, so both names must appear in messages. The backslash is doubled as well,
  // or a name holding the four characters \x1b would look the same as one holding the escape byte.
  const Ran ran = Ripdraw({"x\x1b[2J\n.rip", "back\\slash.rip"}, dir_);
#ifndef _WIN32
  EXPECT_EQ(ran.err,
            "ripdraw: x\\x1b[2J\\n.rip: No such file or directory\n"
            "ripdraw: back\\\\slash.rip: No such file or directory\n");
#endif
  EXPECT_EQ(ran.status, 2);
}

// Each example's picture beside it, which the README shows: it must be
// exactly what the program draws of it today.
TEST_F(RipdrawCli, ExamplePicturesAreWhatTheProgramDraws) {
  const fs::path examples = fs::path(VSCR_SOURCE_DIR) / "examples";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".rip") continue;
    const std::string name = entry.path().filename().string();
    // The script is copied so that the new picture lands in the temporary folder and not over the
    // stored one it is compared with.
    fs::copy_file(entry.path(), dir_ / name);
    const Ran ran = Ripdraw({name}, dir_);
    // Drawn whole, or with a substitute for a font the package does not hold.
    std::istringstream lines(ran.err);
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with('\r')) line.pop_back();  // Windows' text mode
      // A missing font is the one message allowed; a line of any other kind fails the test.
      EXPECT_TRUE(line.starts_with("ripdraw: " + name + ": font ") &&
                  line.ends_with(" not found, drawn with a substitute"))
          << line;
    }
    // Silence must go with status 0, and a substituted font with status 1.
    EXPECT_EQ(ran.status, ran.err.empty() ? 0 : 1) << name;
    // The files are compared inside EXPECT_TRUE, so a failure prints the advice below and not the
    // bytes of two PNGs.
    EXPECT_TRUE(Slurp(dir_ / (name + ".png")) == Slurp(examples / (name + ".png")))
        << name << ": draw it again with ripdraw examples/" << name;
    ++checked;
  }
  // Without this the test would pass having compared nothing, should the folder hold no scripts.
  EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace ripdraw::testing
