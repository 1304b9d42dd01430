// ripdump as a user runs it: what it lists of which files, on standard
// output and error, and its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/run_ripdump.h"
#include "tests/sauce.h"

namespace ripdump::testing {
namespace {

namespace fs = std::filesystem;
using vscr::testing::Lines;

const std::string kScriptA = "!|c0F|L00001010\r\n!|#\r\n";
const std::string kScriptB = "!|L0A0A1E\r\n";  // y1 is missing

// The text listing of a.rip, each line after `prefix`.
std::string TextA(const std::string& prefix = "") {
  return prefix + "1: COLOR WHITE\n" + prefix + "1: LINE [0,0] to [36,36]\n" + prefix +
         "2: NO_MORE\n";
}
const std::string kFaultB = "too few digits for y1: 2 needed, 0 given before CR (0x0D)\n";
const std::string kTextB = "1: LINE [10,10] to [50,?] ERROR: " + kFaultB;
const std::string kJsonA =
    R"({"offset": 1, "line": 1, "cmd": "c", "name": "COLOR", "color": 15})"
    "\n"
    R"({"offset": 5, "line": 1, "cmd": "L", "name": "LINE", "x0": 0, "y0": 0, "x1": 36, "y1": 36})"
    "\n"
    R"({"offset": 18, "line": 2, "cmd": "#", "name": "NO_MORE"})"
    "\n";
const std::string kTry = "Try 'ripdump --help' for more information.\n";

class RipdumpCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    WriteFile(dir_ / "a.rip", kScriptA);
    WriteFile(dir_ / "b.rip", kScriptB);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

struct Case {
  std::vector<std::string> args;
  std::string input;  // standard input
  std::string out;    // as written, before the system's line ends
  std::string err;
  int status;
};

void ExpectRuns(const std::vector<Case>& cases, const fs::path& dir, bool text) {
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    Feed feed;
    feed.input = c.input;
    const Ran ran = Ripdump(c.args, dir, feed);
    EXPECT_EQ(ran.out, text ? Lines(c.out) : c.out) << line;
    EXPECT_EQ(ran.err, Lines(c.err)) << line;
    EXPECT_EQ(ran.status, c.status) << line;
  }
}

TEST_F(RipdumpCli, FilesStandardInputAndNames) {
  ExpectRuns(
      {
          {{"a.rip"}, "", TextA(), "", 0},
          {{"-H", "a.rip"}, "", TextA("a.rip:"), "", 0},
          {{"a.rip", "b.rip"}, "", TextA("a.rip:") + "b.rip:" + kTextB, "", 0},
          {{}, kScriptA, TextA(), "", 0},
          {{"-"}, kScriptA, TextA(), "", 0},
          {{"-", "b.rip"}, kScriptA, TextA("-:") + "b.rip:" + kTextB, "", 0},
      },
      dir_, true);
}

// The usual forms of an option, anywhere on the line, all mean the same.
TEST_F(RipdumpCli, OptionsInTheirGnuForms) {
  ExpectRuns(
      {
          {{"--format=json", "a.rip"}, "", kJsonA, "", 0},
          {{"--format", "json", "a.rip"}, "", kJsonA, "", 0},
          {{"-f", "json", "a.rip"}, "", kJsonA, "", 0},
          {{"-fjson", "a.rip"}, "", kJsonA, "", 0},
          {{"--form=json", "a.rip"}, "", kJsonA, "", 0},
          {{"a.rip", "--format=json"}, "", kJsonA, "", 0},
          {{"--format=json", "--format=text", "a.rip"}, "", Lines(TextA()), "", 0},
      },
      dir_, false);
  // After "--" a name that starts with "-" is a file.
  WriteFile(dir_ / "-x.rip", kScriptA);
  ExpectRuns({{{"--", "-x.rip"}, "", TextA(), "", 0}}, dir_, true);
  const Ran json = Ripdump({"-H", "--format=json", "a.rip"}, dir_);
  EXPECT_TRUE(json.out.starts_with(R"({"file": "a.rip", "offset": 1, "line": 1,)")) << json.out;
}

TEST_F(RipdumpCli, CheckNamesEachMalformedCommand) {
  ExpectRuns(
      {
          {{"--check", "a.rip"}, "", "", "", 0},
          {{"--check", "a.rip", "b.rip"}, "", "b.rip:1:10: LINE: " + kFaultB, "", 1},
          {{"-c", "-"}, kScriptB, "-:1:10: LINE: " + kFaultB, "", 1},
      },
      dir_, true);
  // An input that cannot be read outweighs a malformed command.
  const Ran ran = Ripdump({"-c", "b.rip", "missing.rip"}, dir_);
  EXPECT_EQ(ran.out, Lines("b.rip:1:10: LINE: " + kFaultB));
  EXPECT_EQ(ran.status, 2);
}

// --strict is the check with warnings, which count for the exit status; a
// damaged SAUCE record counts as a fault.
TEST_F(RipdumpCli, StrictAndSauceInTheCheck) {
  WriteFile(dir_ / "w.rip", "!|c1\r\n");
  WriteFile(dir_ / "s.rip", "!|c0F\r\n" + testing_sauce::Record("Art") + "\r\n");
  const std::string warning =
      "w.rip:1:5: COLOR: warning: last number cut short: color has 1 of 2 digits, read as 1\n";
  const std::string damaged =
      "s.rip:2:129: SAUCE: damaged record: 2 bytes after it, the first "
      "CR (0x0D), so it is read as script\n";
  ExpectRuns(
      {
          {{"--strict", "w.rip"}, "", warning, "", 1},
          {{"-c", "--strict", "w.rip", "a.rip"}, "", warning, "", 1},
          {{"--strict", "--format=json", "w.rip"}, "", warning, "", 1},
          {{"-c", "w.rip"}, "", "", "", 0},
          {{"--strict", "a.rip"}, "", "", "", 0},
          {{"-c", "s.rip"}, "", damaged, "", 1},
          {{"--strict", "s.rip", "b.rip"}, "", damaged + "b.rip:1:10: LINE: " + kFaultB, "", 1},
          {{"s.rip"}, "", "1: COLOR WHITE\n", "", 0},
      },
      dir_, true);
}

// The script's line and a caret under each line of the check, asked for;
// not by default where standard output is a file, as here.
TEST_F(RipdumpCli, CaretsWhenAsked) {
  const std::string shown = "b.rip:1:10: LINE: " + kFaultB + " 1 | !|L0A0A1E\n   |          ^\n";
  ExpectRuns(
      {
          {{"-c", "--show-caret", "b.rip"}, "", shown, "", 1},
          {{"--show-caret", "--strict", "b.rip"}, "", shown, "", 1},
          {{"-c", "--show-caret", "--no-show-caret", "b.rip"},
           "",
           "b.rip:1:10: LINE: " + kFaultB,
           "",
           1},
          {{"-c", "b.rip"}, "", "b.rip:1:10: LINE: " + kFaultB, "", 1},
          {{"--show-caret", "b.rip"}, "", kTextB, "", 0},  // not in the text format
      },
      dir_, true);
}

TEST_F(RipdumpCli, WithoutLineNumbers) {
  ExpectRuns(
      {
          {{"--no-line-number", "a.rip"},
           "",
           "COLOR WHITE\nLINE [0,0] to [36,36]\nNO_MORE\n",
           "",
           0},
          {{"--no-line-number", "a.rip", "b.rip"},
           "",
           "a.rip: COLOR WHITE\na.rip: LINE [0,0] to [36,36]\na.rip: NO_MORE\nb.rip: LINE "
           "[10,10] to [50,?] ERROR: " +
               kFaultB,
           "",
           0},
      },
      dir_, true);
  ExpectRuns({{{"--no-line-number", "-fjson", "a.rip"}, "", kJsonA, "", 0}}, dir_, false);
}

TEST_F(RipdumpCli, UsageErrors) {
  ExpectRuns(
      {
          {{"--bogus", "a.rip"}, "", "", "ripdump: --bogus: unknown option\n" + kTry, 2},
          {{"-x", "a.rip"}, "", "", "ripdump: -x: unknown option\n" + kTry, 2},
          {{"-Hx", "a.rip"}, "", "", "ripdump: -x: unknown option\n" + kTry, 2},
          // "--" would name an option nobody typed.
          {{"-H-", "a.rip"}, "", "", "ripdump: -H-: unknown option\n" + kTry, 2},
          {{"--=x", "a.rip"}, "", "", "ripdump: --=x: unknown option\n" + kTry, 2},
          {{"--format=xml", "a.rip"},
           "",
           "",
           "ripdump: --format=xml: unknown format (text or json)\n" + kTry,
           2},
          {{"-f", "xml"}, "", "", "ripdump: -f xml: unknown format (text or json)\n" + kTry, 2},
          {{"a.rip", "--format"}, "", "", "ripdump: --format: needs a value\n" + kTry, 2},
          {{"--check=yes"}, "", "", "ripdump: --check=yes: takes no value\n" + kTry, 2},
          {{"--no", "a.rip"}, "", "", "ripdump: --no: ambiguous option\n" + kTry, 2},
          {{"--strict=yes"}, "", "", "ripdump: --strict=yes: takes no value\n" + kTry, 2},
      },
      dir_, true);
}

TEST_F(RipdumpCli, HelpAndVersion) {
  const Ran help = Ripdump({"--help"}, dir_);
  EXPECT_TRUE(help.out.starts_with(Lines("Usage: ripdump [OPTION]... [FILE]...\n"))) << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);
  const Ran version = Ripdump({"a.rip", "--version"}, dir_);
  EXPECT_EQ(version.out, Lines("ripdump (VECTORSCRIBER) " VECTORSCRIBER_VERSION "\n"));
  EXPECT_EQ(version.status, 0);
}

// A file that cannot be read is named, and the others are listed.
TEST_F(RipdumpCli, InputsThatCannotBeRead) {
  fs::create_directory(dir_ / "art");
  const Ran ran = Ripdump({"missing.rip", "art", "a.rip"}, dir_);
  EXPECT_EQ(ran.out, Lines(TextA("a.rip:")));
  EXPECT_TRUE(ran.err.starts_with("ripdump: missing.rip: ")) << ran.err;
  EXPECT_TRUE(ran.err.ends_with(Lines("\nripdump: art: is a folder (list it with -r)\n")))
      << ran.err;
  EXPECT_EQ(ran.status, 2);
}

TEST_F(RipdumpCli, RecursiveListsEveryScriptInOrder) {
  for (const char* d : {"art/sub", "art/Sub2", "art/sub/deeper"}) fs::create_directories(dir_ / d);
  WriteFile(dir_ / "art/x.RIP", kScriptB);
  WriteFile(dir_ / "art/sub/y.rip", kScriptB);
  WriteFile(dir_ / "art/sub/deeper/w.rip", kScriptB);
  WriteFile(dir_ / "art/Sub2/z.Rip", kScriptB);
  WriteFile(dir_ / "art/notes.txt", kScriptB);
  WriteFile(dir_ / "art/rip", kScriptB);
  const std::string expected = "art/Sub2/z.Rip:" + kTextB + "art/sub/deeper/w.rip:" + kTextB +
                               "art/sub/y.rip:" + kTextB + "art/x.RIP:" + kTextB;
  ExpectRuns({{{"-r", "art"}, "", expected, "", 0},
              {{"-r", "art/"}, "", expected, "", 0},
              // A file named beside a folder is listed as it is named.
              {{"-r", "b.rip", "art/sub/deeper"},
               "",
               "b.rip:" + kTextB + "art/sub/deeper/w.rip:" + kTextB,
               "",
               0}},
             dir_, true);
}

#ifdef _WIN32
// Names found under a folder are joined to it with the separator typed in
// its name, the last one typed, or "/" when it holds none.
TEST_F(RipdumpCli, RecursiveJoinsWithTheSeparatorTyped) {
  fs::create_directories(dir_ / "art/sub/deeper");
  WriteFile(dir_ / "art/sub/deeper/w.rip", kScriptB);
  ExpectRuns({{{"-r", "art\\sub"}, "", "art\\sub\\deeper\\w.rip:" + kTextB, "", 0},
              {{"-r", "art\\sub\\"}, "", "art\\sub\\deeper\\w.rip:" + kTextB, "", 0},
              {{"-r", "art/sub"}, "", "art/sub/deeper/w.rip:" + kTextB, "", 0},
              {{"-r", "art"}, "", "art/sub/deeper/w.rip:" + kTextB, "", 0}},
             dir_, true);
}
#endif

// Each example script beside its listings: they must be exactly what the
// program writes for it today.
TEST_F(RipdumpCli, ExamplesAreWhatTheProgramWrites) {
  const fs::path examples = fs::path(VSCR_SOURCE_DIR) / "examples";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".rip") continue;
    const std::string name = entry.path().stem().string();
    fs::copy_file(entry.path(), dir_ / (name + ".rip"));
    const Ran text = Ripdump({name + ".rip"}, dir_);
    EXPECT_EQ(text.out, Lines(Slurp(examples / (name + ".ripdump.txt")))) << name;
    const Ran json = Ripdump({"--format=json", name + ".rip"}, dir_);
    EXPECT_EQ(json.out, Slurp(examples / (name + ".ripdump.jsonl"))) << name;
    EXPECT_EQ(text.status + json.status, 0) << name;
    ++checked;
  }
  EXPECT_GE(checked, 4);
}

#ifdef _WIN32
// The formats for people are text, JSON Lines end in LF everywhere.
TEST_F(RipdumpCli, LineEndsOnWindows) {
  EXPECT_EQ(Ripdump({"a.rip"}, dir_).out, vscr::testing::Lines(TextA()));
  EXPECT_EQ(Ripdump({"-fjson", "a.rip"}, dir_).out, kJsonA);
}
#endif

TEST_F(RipdumpCli, ListingThatCannotBeWritten) {
#ifdef _WIN32
  const std::string full = "Z:\\dev\\full";
#else
  const std::string full = "/dev/full";
#endif
  if (!fs::exists(full)) GTEST_SKIP() << "no " << full << " here to fill the disk";
  Feed feed;
  feed.output_to = full;
  const Ran ran = Ripdump({"a.rip"}, dir_, feed);
  EXPECT_TRUE(ran.err.starts_with("ripdump: standard output: ")) << ran.err;
#ifndef _WIN32
  EXPECT_EQ(ran.err, "ripdump: standard output: No space left on device\n");
#endif
  EXPECT_EQ(ran.status, 2);
}

// Standard output is the listing, for --help and --version too: left
// closed, or full, it is an error in every format, and nothing is read. A
// standard input left closed is an input that cannot be read.
TEST_F(RipdumpCli, ClosedOrFullStreamsAreErrors) {
  struct Stream {
    std::vector<std::string> args;
    bool input_closed, output_closed;
    std::string stream;  // as the message names it
  };
  const Stream cases[] = {
      {{"a.rip"}, false, true, "standard output"},
      {{"-fjson", "a.rip"}, false, true, "standard output"},
      {{"-c", "a.rip"}, false, true, "standard output"},
      {{"-r", "."}, false, true, "standard output"},
      {{"--help"}, false, true, "standard output"},
      {{"--version"}, false, true, "standard output"},
      {{"-c"}, true, false, "-"},
      {{"-c", "-", "a.rip"}, true, false, "-"},
  };
  for (const Stream& c : cases) {
    Feed feed;
    feed.input_left_closed = c.input_closed;
    feed.output_left_closed = c.output_closed;
    const Ran ran = Ripdump(c.args, dir_, feed);
    EXPECT_EQ(ran.out, "") << c.args[0];
#ifdef _WIN32
    // Windows' words for an invalid handle, which Wine words otherwise.
    EXPECT_TRUE(ran.err.starts_with("ripdump: " + c.stream + ": ")) << ran.err;
    EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
#else
    EXPECT_EQ(ran.err, "ripdump: " + c.stream + ": Bad file descriptor\n") << c.args[0];
#endif
    EXPECT_EQ(ran.status, 2) << c.args[0];
  }
#ifdef _WIN32
  const std::string full = "Z:\\dev\\full";
#else
  const std::string full = "/dev/full";
#endif
  if (!fs::exists(full)) GTEST_SKIP() << "no " << full << " here to fill the disk";
  for (const char* option : {"--help", "--version"}) {
    Feed feed;
    feed.output_to = full;
    const Ran ran = Ripdump({option}, dir_, feed);
    EXPECT_TRUE(ran.err.starts_with("ripdump: standard output: ")) << ran.err;
#ifndef _WIN32
    EXPECT_EQ(ran.err, "ripdump: standard output: No space left on device\n");
#endif
    EXPECT_EQ(ran.status, 2) << option;
  }
}

// An input that is the file standard output writes would be read as its
// listing grows: refused, as cat refuses it, and the rest listed.
TEST_F(RipdumpCli, InputThatIsTheOutputIsRefused) {
  fs::create_directory(dir_ / "d");
  WriteFile(dir_ / "d" / "a.rip", kScriptA);
  struct Same {
    std::vector<std::string> args;
    std::string output, before, after, err;
  };
  const Same cases[] = {
      {{"-r", "d"},
       "d/o.rip",
       "",
       TextA("d/a.rip:"),
       "ripdump: d/o.rip: input file is output file\n"},
      {{"-H", "x.rip", "a.rip"},
       "x.rip",
       kScriptA,
       kScriptA + TextA("a.rip:"),
       "ripdump: x.rip: input file is output file\n"},
      {{"-"}, ".stdin", "", "", "ripdump: -: input file is output file\n"},
  };
  for (const Same& c : cases) {
    WriteFile(dir_ / c.output, c.before);
    Feed feed;
    feed.output_to = (dir_ / c.output).string();
    const Ran ran = Ripdump(c.args, dir_, feed);
    EXPECT_EQ(Slurp(dir_ / c.output), c.before + Lines(c.after.substr(c.before.size())))
        << c.output;
    EXPECT_EQ(ran.err, Lines(c.err)) << c.output;
    EXPECT_EQ(ran.status, 2) << c.output;
  }
}

// After the first failed write nothing more is read: a later input that
// cannot be opened is never tried. The listing of the first outgrows one
// block of output, so that its write fails before the second is reached.
TEST_F(RipdumpCli, NothingIsReadAfterAFailedWrite) {
#ifdef _WIN32
  const std::string full = "Z:\\dev\\full";
#else
  const std::string full = "/dev/full";
#endif
  if (!fs::exists(full)) GTEST_SKIP() << "no " << full << " here to fill the disk";
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "!|c0F|L00001010\r\n";
  WriteFile(dir_ / "big.rip", big);
  Feed feed;
  feed.output_to = full;
  const Ran ran = Ripdump({"big.rip", "missing.rip"}, dir_, feed);
  EXPECT_TRUE(ran.err.starts_with("ripdump: standard output: ")) << ran.err;
  EXPECT_EQ(ran.err.find("missing.rip"), std::string::npos) << ran.err;
  EXPECT_EQ(ran.status, 2);
}

// A reader that has gone ends the program at once, and quietly.
TEST_F(RipdumpCli, ClosedPipeEndsQuietly) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += "!|c0F|L00001010\r\n";
  WriteFile(dir_ / "big.rip", big);
  Feed feed;
  feed.output_closed = true;
  const Ran ran = Ripdump({"big.rip", "a.rip"}, dir_, feed);
  EXPECT_EQ(ran.err, "");
#ifdef _WIN32
  EXPECT_EQ(ran.status, 2);
#else
  EXPECT_EQ(ran.signal, SIGPIPE);
#endif
}

}  // namespace
}  // namespace ripdump::testing
