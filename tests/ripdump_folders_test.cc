// ripdump -r over folders that cannot be read whole and entries that cannot
// be looked at: each is named with its reason, the rest is listed, and the
// status is 2. Links to folders and special files are passed over.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "io/platform.h"
#include "tests/run_ripdump.h"

namespace ripdump::testing {
namespace {

namespace fs = std::filesystem;
using vscr::testing::Lines;

const std::string kScript = "!|c0F|#\n";
std::string Listed(const std::string& name) {
  return name + ":1: COLOR WHITE\n" + name + ":1: NO_MORE\n";
}

class RipdumpFolders : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(); }
  void TearDown() override {
#ifndef _WIN32
    for (const fs::path& m : mounts_) umount2(m.c_str(), MNT_DETACH);
#endif
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::vector<fs::path> mounts_;
};

#ifndef _WIN32

// Links that lead nowhere, in a loop, or through a folder that cannot be
// searched are named; a link to a folder, or to a special file, is passed
// over as a FIFO is.
TEST_F(RipdumpFolders, LinksThatCannotBeFollowedAreNamed) {
  fs::create_directories(dir_ / "art" / "sub");
  fs::create_directory(dir_ / "closed");
  WriteFile(dir_ / "art" / "a.rip", kScript);
  WriteFile(dir_ / "closed" / "c.rip", kScript);
  fs::create_symlink("nowhere.rip", dir_ / "art" / "dangling.rip");
  fs::create_symlink("loop2.rip", dir_ / "art" / "loop1.rip");
  fs::create_symlink("loop1.rip", dir_ / "art" / "loop2.rip");
  fs::create_symlink("nowhere", dir_ / "art" / "dangling.txt");  // never a script
  fs::create_symlink("sub", dir_ / "art" / "folder.rip");
  fs::create_symlink("/dev/null", dir_ / "art" / "null.rip");
  ASSERT_EQ(mkfifo((dir_ / "art" / "fifo.rip").c_str(), 0644), 0);
  std::string err =
      "ripdump: art/dangling.rip: No such file or directory\n"
      "ripdump: art/loop1.rip: Too many levels of symbolic links\n"
      "ripdump: art/loop2.rip: Too many levels of symbolic links\n";
  // Root searches any folder.
  if (geteuid() != 0) {
    fs::create_symlink("../closed/c.rip", dir_ / "art" / "through.rip");
    fs::permissions(dir_ / "closed", fs::perms::owner_read);
    err += "ripdump: art/through.rip: Permission denied\n";
  } else {
    std::printf("a link through a folder that cannot be searched: not tested as root\n");
  }
  const Ran ran = Ripdump({"-r", "art"}, dir_);
  fs::permissions(dir_ / "closed", fs::perms::owner_all);
  EXPECT_EQ(ran.out, Listed("art/a.rip"));
  EXPECT_EQ(ran.err, err);
  EXPECT_EQ(ran.status, 2);
  // Named on the command line, each is a message of its own.
  const Ran named = Ripdump({"art/dangling.rip", "art/a.rip"}, dir_);
  EXPECT_EQ(named.out, Listed("art/a.rip"));
  EXPECT_EQ(named.err, "ripdump: art/dangling.rip: No such file or directory\n");
  EXPECT_EQ(named.status, 2);
}

// A file found under a folder is opened without waiting, and only as a
// regular file: a FIFO put in its place since the walk would wait for a
// writer that never comes.
TEST_F(RipdumpFolders, FoundFileIsOpenedOnlyAsARegularFile) {
  ASSERT_EQ(mkfifo((dir_ / "fifo.rip").c_str(), 0644), 0);
  WriteFile(dir_ / "a.rip", kScript);
  io::InputFile fifo;
  EXPECT_EQ(fifo.OpenFound((dir_ / "fifo.rip").c_str()), io::InputFile::Found::kNotRegular);
  io::InputFile folder;
  EXPECT_EQ(folder.OpenFound(dir_.c_str()), io::InputFile::Found::kNotRegular);
  io::InputFile missing;
  EXPECT_EQ(missing.OpenFound((dir_ / "none.rip").c_str()), io::InputFile::Found::kFailed);
  io::InputFile file;
  ASSERT_EQ(file.OpenFound((dir_ / "a.rip").c_str()), io::InputFile::Found::kOpened);
  char buf[64];
  EXPECT_EQ(file.Read(buf, sizeof buf), static_cast<long>(kScript.size()));
}

// A FUSE file system whose entries' status fails, and one of whose folders
// fails at its second reading: each is named with the system's reason, and
// everything else is listed, the corpus named beside it first.
TEST_F(RipdumpFolders, FolderAndEntriesThatFailPartWay) {
#ifndef TROUBLED_FS
  GTEST_SKIP() << "libfuse3 was not found when building: no FUSE file system to fail";
#else
  fs::create_directory(dir_ / "mnt");
  WriteFile(dir_ / "first.rip", kScript);
  const std::string command =
      std::string(TROUBLED_FS) + " " + (dir_ / "mnt").string() + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "FUSE is not usable here";
  mounts_.push_back(dir_ / "mnt");
  const Ran ran = Ripdump({"-r", "first.rip", "mnt"}, dir_);
  EXPECT_EQ(ran.out, Listed("first.rip") + Listed("mnt/ok.rip") + Listed("mnt/sub/a.rip"));
  EXPECT_EQ(ran.err,
            "ripdump: mnt/eacces.rip: Permission denied\n"
            "ripdump: mnt/eio.rip: Input/output error\n"
            "ripdump: mnt/notes: Input/output error\n"
            "ripdump: mnt/sub: Input/output error\n");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.signal, 0);
  // Named on the command line.
  const Ran named = Ripdump({"mnt/eio.rip", "mnt/eacces.rip", "mnt/ok.rip"}, dir_);
  EXPECT_EQ(named.out, Listed("mnt/ok.rip"));
  EXPECT_EQ(named.err,
            "ripdump: mnt/eio.rip: Input/output error\n"
            "ripdump: mnt/eacces.rip: Permission denied\n");
  EXPECT_EQ(named.status, 2);
#endif
}

#else

// Windows takes con.rip, nul.rip, aux.rip ... for devices in any folder, and
// a path past MAX_PATH for none: each is opened as the very file it names,
// under a folder and named alone.
TEST_F(RipdumpFolders, DeviceNamesAndLongPathsAreFiles) {
  using vscr::testing::MakeFolderVerbatim;
  using vscr::testing::RemoveVerbatim;
  using vscr::testing::WriteFileVerbatim;
  MakeFolderVerbatim(dir_ / "t");
  const char* names[] = {"a.rip", "aux.rip", "com1.rip", "con.rip", "lpt1.rip", "nul.rip"};
  for (const char* name : names) WriteFileVerbatim(dir_ / "t" / name, kScript);
  std::string deep = "t";
  for (int i = 0; i < 5; ++i) {
    deep += "/" + std::string(60, static_cast<char>('d' + i));
    MakeFolderVerbatim(dir_ / deep);
  }
  deep += "/deep.rip";
  WriteFileVerbatim(dir_ / deep, kScript);
  ASSERT_GT((dir_ / deep).string().size(), 300u);
  std::string all;
  for (const char* name : {"a.rip", "aux.rip", "com1.rip", "con.rip"}) {
    all += Listed(std::string("t/") + name);
  }
  all += Listed(deep) + Listed("t/lpt1.rip") + Listed("t/nul.rip");
  const Ran ran = Ripdump({"-r", "t"}, dir_);
  EXPECT_EQ(ran.out, Lines(all));
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.status, 0);
  const Ran named = Ripdump({"t/nul.rip", "t\\aux.rip", deep}, dir_);
  EXPECT_EQ(named.out, Lines(Listed("t/nul.rip") + Listed("t\\aux.rip") + Listed(deep)));
  EXPECT_EQ(named.status, 0);
  // Removed as they were made: std::filesystem would take con.rip for the
  // console, and never end.
  for (const char* name : names) RemoveVerbatim(dir_ / "t" / name);
  for (fs::path at = dir_ / deep; at != dir_; at = at.parent_path()) RemoveVerbatim(at);
}

#endif

}  // namespace
}  // namespace ripdump::testing
