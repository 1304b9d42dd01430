// ripdraw's files: trees of scripts and of pictures, pictures that do not
// depend on how many are drawn at a time, a picture that could not be
// written whole leaving nothing, the script never overwritten, terminals,
// and the fonts and icons it finds or names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/ripdraw_cases.h"

namespace ripdraw::testing {
namespace {

namespace fs = std::filesystem;

class RipdrawTree : public RipdrawCli {
 protected:
  void SetUp() override {
    RipdrawCli::SetUp();
    for (const char* d : {"art/sub/deeper", "art/Sub2"}) fs::create_directories(dir_ / d);
    WriteFile(dir_ / "art/x.RIP", kScriptA);
    WriteFile(dir_ / "art/sub/y.rip", kScriptB);
    WriteFile(dir_ / "art/sub/deeper/w.Rip", kScriptA);
    WriteFile(dir_ / "art/notes.txt", kScriptB);
    WriteFile(dir_ / "art/rip", kScriptB);
  }
};

TEST_F(RipdrawTree, RecursiveDrawsEveryScriptBesideItOrInATreeOfTheSameShape) {
  ExpectRuns(
      {
          {{"-r", "art"},
           "",
           {{"art/x.RIP.png", kScriptA},
            {"art/sub/y.rip.png", kScriptB},
            {"art/sub/deeper/w.Rip.png", kScriptA}},
           "",
           "",
           0},
          {{"-r", "art", "-d", "pics"},
           "",
           {{"pics/x.RIP.png", kScriptA},
            {"pics/sub/y.rip.png", kScriptB},
            {"pics/sub/deeper/w.Rip.png", kScriptA}},
           "",
           "",
           0},
          {{"--recursive", "art/sub/", "--directory=pics/new"},
           "",
           {{"pics/new/y.rip.png", kScriptB}, {"pics/new/deeper/w.Rip.png", kScriptA}},
           "",
           "",
           0},
          // A file named beside a folder is drawn as it is named.
          {{"-r", "b.rip", "art/sub/deeper", "-d", "out"},
           "",
           {{"out/b.rip.png", kScriptB}, {"out/w.Rip.png", kScriptA}},
           "",
           "",
           0},
      },
      dir_);
}

// However many pictures are drawn at a time, each has the same bytes and
// the messages come in the order of the scripts.
TEST_F(RipdrawTree, PicturesDoNotDependOnHowManyAreDrawnAtATime) {
  fs::create_directories(dir_ / "many");
  for (int i = 0; i < 24; ++i) {
    const std::string digits = std::to_string(10 + i);
    WriteFile(dir_ / "many" / ("s" + digits + ".rip"), "!|c" + digits + "|L00" + digits +
                                                           "HS9C|S01" + digits + "|B" + digits +
                                                           digits + "5050\r\n");
  }
  const std::vector<std::string> args = {"gone1.rip", "-r", "many", "gone2.rip", "art", "-d"};
  std::string first_err;
  std::vector<std::string> first_pictures;
  for (const char* jobs : {"1", "3", "16"}) {
    std::vector<std::string> run = args;
    run.push_back(std::string("pics-") + jobs);
    run.push_back(std::string("-j") + jobs);
    const Ran ran = Ripdraw(run, dir_);
    EXPECT_EQ(ran.status, 2) << jobs;
    std::vector<std::string> pictures;
    for (int i = 0; i < 24; ++i) {
      const std::string name = "s" + std::to_string(10 + i) + ".rip.png";
      pictures.push_back(Slurp(dir_ / (std::string("pics-") + jobs) / name));
      EXPECT_TRUE(pictures.back() ==
                  Png(Slurp(dir_ / "many" / ("s" + std::to_string(10 + i) + ".rip"))))
          << jobs << ": " << name;
    }
    if (first_pictures.empty()) {
      first_err = ran.err;
      first_pictures = pictures;
      EXPECT_TRUE(first_err.starts_with("ripdraw: gone1.rip: ")) << first_err;
      EXPECT_NE(first_err.find("\nripdraw: gone2.rip: "), std::string::npos) << first_err;
    }
    EXPECT_EQ(ran.err, first_err) << jobs;
    EXPECT_TRUE(pictures == first_pictures) << jobs;
  }
}

// Fonts and icons are looked for in the folders given, then beside the
// script, by names in any letter case, ".ICN" added to an icon's name;
// what is drawn with a substitute or passed over is named once a run, and
// the run ends with status 1.
TEST_F(RipdrawCli, FontsAndIconsFoundOrNamed) {
  const std::string stroke = "!|Y01000400|@0A0AHello\r\n";  // font 1, the triplex, TRIP.CHR
  const std::string icon = "!|1I000000000meow3\r\n";
  {
    const std::string both = stroke + icon;
    io::MemoryInput bytes(both);
    io::Input input(bytes, false);
    NoResources none;
    Picture picture;
    if (Draw(input.source(), none, picture).substitutes.empty())
      GTEST_SKIP() << "the drawing asks for no stroke font or icon yet";
  }
  WriteFile(dir_ / "f1.rip", stroke + icon);
  WriteFile(dir_ / "f2.rip", stroke + "!|Y03000400|@0A0ASans\r\n");
  using vscr::testing::Lines;
  const std::string trip_missing =
      Lines("ripdraw: f1.rip: font TRIP.CHR not found, drawn with a substitute\n");
  const std::string icon_missing =
      Lines("ripdraw: f1.rip: icon MEOW3.ICN not found, passed over\n");
  const std::string sans_missing =
      Lines("ripdraw: f2.rip: font SANS.CHR not found, drawn with a substitute\n");
  const Ran none = Ripdraw({"f1.rip", "f2.rip"}, dir_);
  EXPECT_EQ(none.err, trip_missing + icon_missing + sans_missing);
  EXPECT_EQ(none.status, 1);
  // Found, in lower case, but no font: unusable, which tells that it was found.
  fs::create_directories(dir_ / "fonts");
  fs::create_directories(dir_ / "icons");
  WriteFile(dir_ / "fonts/trip.chr", "no font");
  WriteFile(dir_ / "icons/Meow3.icn", "no icon");
  const std::string trip_unusable = Lines(
      "ripdraw: f1.rip: font TRIP.CHR unusable (not a stroke font: no header), drawn with a "
      "substitute\n");
  const std::string icon_unusable = Lines(
      "ripdraw: f1.rip: icon MEOW3.ICN unusable (shorter than the picture it holds), passed "
      "over\n");
  const Ran given = Ripdraw({"--fonts=fonts", "--icons=icons", "f1.rip"}, dir_);
  EXPECT_EQ(given.err, trip_unusable + icon_unusable);
  EXPECT_EQ(given.status, 1);
  Start environment;
  environment.fonts_env = "fonts";
  EXPECT_EQ(Ripdraw({"f1.rip"}, dir_, environment).err, trip_unusable + icon_missing);
  fs::rename(dir_ / "fonts/trip.chr", dir_ / "TRIP.chr");
  EXPECT_EQ(Ripdraw({"f1.rip"}, dir_).err, trip_unusable + icon_missing);
  // The fonts and icons of the terminal itself, where they are at hand.
  // (Whole, with its drive on Windows: the program runs in a folder of its own.)
  const fs::path shared = fs::absolute(VSCR_SHARED_DIR);
  if (!fs::is_directory(shared / "fonts") || !fs::is_directory(shared / "icons"))
    GTEST_SKIP() << "no fonts and icons at " << shared;
  fs::remove(dir_ / "TRIP.chr");
  const Ran found = Ripdraw({"--fonts", (shared / "fonts").string(), "--icons",
                             (shared / "icons").string(), "f1.rip", "f2.rip"},
                            dir_);
  EXPECT_EQ(found.err, "");
  EXPECT_EQ(found.status, 0);
}

#ifndef _WIN32

// A picture that cannot be written whole leaves what was under its name
// before, and no file beside it; the first such picture stops the run.
TEST_F(RipdrawCli, APictureNotWrittenWholeLeavesNothing) {
  WriteFile(dir_ / "a.rip.png", "the picture before");
  const std::set<std::string> before = FilesIn(dir_);
  Start start;
  start.file_size_limit = 64;
  const Ran ran = Ripdraw({"-j1", "a.rip", "b.rip"}, dir_, start);
  EXPECT_EQ(ran.err, "ripdraw: a.rip.png: File too large\n");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(Slurp(dir_ / "a.rip.png"), "the picture before");
  EXPECT_EQ(FilesIn(dir_), before);  // b.rip.png is not begun

  const Ran full = Ripdraw({"-o", "/dev/full", "a.rip"}, dir_);
  EXPECT_EQ(full.err, "ripdraw: /dev/full: No space left on device\n");
  EXPECT_EQ(full.status, 2);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(FilesIn(dir_), before);

  // A folder of the tree that cannot be made.
  const Ran folder = Ripdraw({"-d", "a.rip", "b.rip"}, dir_);
  EXPECT_EQ(folder.err, "ripdraw: a.rip/: File exists\n");
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(FilesIn(dir_), before);
}

// However its path is written, the picture is never the script itself.
TEST_F(RipdrawCli, TheScriptIsNeverOverwritten) {
  fs::create_directories(dir_ / "sub");
  fs::create_hard_link(dir_ / "a.rip", dir_ / "hard.png");
  fs::create_symlink("b.rip", dir_ / "b.rip.png");
  const std::set<std::string> before = FilesIn(dir_);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-o", "a.rip", "a.rip"},
                                             {"-o", "./a.rip", "a.rip"},
                                             {"-o", "sub/../a.rip", "a.rip"},
                                             {"-o", "hard.png", "a.rip"},
                                             {"-o", dir_.string() + "/a.rip", "a.rip"}}) {
    const Ran ran = Ripdraw(args, dir_);
    EXPECT_EQ(ran.err, "ripdraw: " + args[1] + ": is the script itself, left as it is\n")
        << args[1];
    EXPECT_EQ(ran.status, 2) << args[1];
    EXPECT_EQ(Slurp(dir_ / "a.rip"), kScriptA) << args[1];
    EXPECT_EQ(FilesIn(dir_), before) << args[1];
  }
  const Ran link = Ripdraw({"b.rip"}, dir_);
  EXPECT_EQ(link.err, "ripdraw: b.rip.png: is the script itself, left as it is\n");
  EXPECT_EQ(link.status, 2);
  EXPECT_EQ(Slurp(dir_ / "b.rip"), kScriptB);
  EXPECT_TRUE(fs::is_symlink(dir_ / "b.rip.png"));
}

// A picture is never written to a terminal, as gzip writes no compressed
// data to one; a picture written to a file is drawn as ever.
TEST_F(RipdrawCli, NoPictureToATerminal) {
  Start start;
  start.output_terminal = true;
  start.input = kScriptA;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"-"}, {"-o", "-", "a.rip"}}) {
    const Ran ran = Ripdraw(args, dir_, start);
    EXPECT_EQ(ran.err,
              "ripdraw: standard output: is a terminal; a picture is not written to one\n" + kTry);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.status, 2);
  }
  const Ran file = Ripdraw({"a.rip"}, dir_, start);
  EXPECT_EQ(file.out, "");
  EXPECT_EQ(file.status, 0);
  EXPECT_TRUE(Slurp(dir_ / "a.rip.png") == Png(kScriptA));
}

// With -r, a terminal on standard error shows how many scripts are done,
// on a line written over and cleared at the end; a message clears it first.
TEST_F(RipdrawTree, ProgressOnATerminal) {
  Start start;
  start.error_terminal = true;
  // The line's width in spaces between two carriage returns.
  std::string blank(std::string("ripdraw: 1/2 scripts").size() + 2, ' ');
  blank.front() = blank.back() = '\r';
  const Ran ran = Ripdraw({"-r", "gone.rip", "art/sub/deeper"}, dir_, start);
  EXPECT_EQ(ran.err,
            "ripdraw: gone.rip: No such file or directory\n"
            "ripdraw: 1/2 scripts" +
                blank + "ripdraw: 2/2 scripts" + blank);
  EXPECT_EQ(ran.status, 2);
  // Without -r, or when standard error is no terminal, nothing.
  EXPECT_EQ(Ripdraw({"b.rip"}, dir_, start).err, "");
  EXPECT_EQ(Ripdraw({"-r", "art"}, dir_).err, "");
}

#endif

}  // namespace
}  // namespace ripdraw::testing
