// What the tests of ripdraw's command line share: two scripts, the
// pictures the drawing makes of them, and a table of runs with the
// pictures each leaves, its messages and its status.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "io/convert.h"
#include "io/memory.h"
#include "ripdraw/drawing.h"
#include "ripdraw/encode.h"
#include "tests/run_ripdraw.h"

namespace ripdraw::testing {

inline const std::string kScriptA = "!|c0E|L00001010|S010C|B0A0A1E1E\r\n!|#\r\n";
inline const std::string kScriptB = "!|c0B|L0000HS9C\r\n";
inline const std::string kTry = "Try 'ripdraw --help' for more information.\n";

// The picture the drawing makes of `script`, as its PNG.
inline std::string Png(const std::string& script, int width = 0) {
  io::MemoryInput bytes(script);
  io::Input input(bytes, false);
  NoResources none;
  Picture picture;
  Draw(input.source(), none, picture);
  return EncodePicture(picture, width);
}

// Every file under `dir`, by its path below it, the runner's own apart.
inline std::set<std::string> FilesIn(const std::filesystem::path& dir) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() || entry.is_symlink())
      files.insert(std::filesystem::relative(entry.path(), dir).generic_string());
  }
  return files;
}

class RipdrawCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    WriteFile(dir_ / "a.rip", kScriptA);
    WriteFile(dir_ / "b.rip", kScriptB);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

struct Case {
  std::vector<std::string> args;
  std::string input;  // standard input
  // The pictures written, by path, and the script each is of ("" for none
  // on standard output).
  std::vector<std::pair<std::string, std::string>> pictures;
  std::string out_script;  // the script whose picture standard output holds, or none
  std::string err;
  int status;
  int width = 0;
};

inline void ExpectRuns(const std::vector<Case>& cases, const std::filesystem::path& dir) {
  const std::set<std::string> before = FilesIn(dir);
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    Start start;
    start.input = c.input;
    const Ran ran = Ripdraw(c.args, dir, start);
    EXPECT_EQ(ran.err, vscr::testing::Lines(c.err)) << line;
    EXPECT_EQ(ran.status, c.status) << line;
    EXPECT_TRUE(ran.out == (c.out_script.empty() ? "" : Png(c.out_script, c.width))) << line;
    std::set<std::string> expected = before;
    for (const auto& [path, script] : c.pictures) {
      expected.insert(path);
      EXPECT_TRUE(Slurp(dir / path) == Png(script, c.width)) << line << ": " << path;
    }
    EXPECT_EQ(FilesIn(dir), expected) << line;
    for (const std::string& file : FilesIn(dir)) {
      if (before.count(file) == 0) std::filesystem::remove(dir / file);
    }
    for (const char* folder : {"pics", "out"}) std::filesystem::remove_all(dir / folder);
  }
}

}  // namespace ripdraw::testing
