// The program as a user runs it: console text, exit status and files.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/run_vscr.h"
#include "tests/sanitizers.h"

namespace vscr::testing {
namespace {

namespace fs = std::filesystem;

const std::string kBanner = "VECTORSCRIBER Rel:#1 v10/05/94 <*> [Lanternfold-Lab] <*> Quillhaven";

class Cli : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Heading(const std::string& source, const std::string& listing) const {
    return kBanner + "\nFILE: " + source + " >> " + listing + "\n";
  }
  std::string Console(const std::string& source, const std::string& listing) const {
    return "\n" + kBanner + "\nFILE: " + source + " >> " + listing;
  }

  fs::path dir_;
};

// A script whose listing is far longer than one write block.
std::string ManyLines() {
  std::string script;
  for (int i = 0; i < 100000; ++i) script += "|L00001010";
  return script;
}

const std::string kUsage = "\n" + kBanner + "\nUsage: VSCR <source> <destination>:\n";
const std::string kMustDiffer =
    "\n" + kBanner + "\nError:  <source> and <destination> file names must be different!";

TEST_F(Cli, UsageForTooFewArguments) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"a.rip"}, {""}}) {
    const Outcome run = Vscr(args, dir_);
    EXPECT_EQ(Text(run.console), kUsage);
    EXPECT_EQ(run.status, 1);
  }
}

// More than two names, as `vscr *.rip` gives in a folder of three scripts,
// would have the second overwritten by the listing of the first: the usage
// line, and nothing opened.
TEST_F(Cli, UsageForMoreThanTwoNames) {
  const std::string script = "!|c0F|L00001010|#";
  for (const char* name : {"a.rip", "b.rip", "c.rip"}) WriteFile(dir_ / name, script);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"a.rip", "b.rip", "c.rip"},
                                             {"a.rip", "a.txt", "extra", "args"},
                                             {"?", "b.rip", "c.rip"},
                                             {"a.rip", "a.txt", ""}}) {
    const Outcome run = Vscr(args, dir_);
    EXPECT_EQ(Text(run.console), kUsage) << args.size() << " names, first " << args[0];
    EXPECT_EQ(run.status, 1);
  }
  for (const char* name : {"a.rip", "b.rip", "c.rip"}) EXPECT_EQ(Slurp(dir_ / name), script);
  EXPECT_FALSE(fs::exists(dir_ / "a.txt"));
}

TEST_F(Cli, HelpScreen) {
  const std::string help =
      "\n" + kBanner +
      "\n* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *"
      "\n* VECTORSCRIBER takes a Rip file reads it and then creates a new text file  *"
      "\n* The Rip command codes like |*,|L, |P...etc. are converted to their Rip    *"
      "\n* command names in the text file.  The MegaNum's are converted to X-Y       *"
      "\n* coordinates and the features are written out. (Like: color=YEL) The       *"
      "\n* result is an English syntax that you can \"R E A D\" ! ! !                  *"
      "\n*                                                                           *"
      "\n"
      "\n"
      "\n* designed to spark interest in version #2 which supports fifty-three.      *"
      "\n* Consult the \"README.1ST\" file for more information.                       *"
      "\n* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *"
      "\nUsage: VSCR <source> <destination>\n"
      "\nRipScript is a trademark of:   TeleGrafix Communication, Inc"
      "\n                               Huntington Beach, California\n"
      "\nVECTORSCRIBER is a product of: Lanternfold-Lab          Voice:(503) 555-0142"
      "\n                               17 Lamplight Row         Fax  :(503) 555-0143"
      "\n                               Quillhaven, OR 97999     Data :(503) 555-0144\n"
      "\n";
  for (const char* arg : {"?", "?x"}) {
    const Outcome run = Vscr({arg}, dir_);
    EXPECT_EQ(Text(run.console), help) << arg;
    EXPECT_EQ(run.status, 1);
  }
  // With a second argument "?" is a source path.
  const Outcome run = Vscr({"?", "out.txt"}, dir_);
  EXPECT_EQ(Text(run.console), "\n" + kBanner + "\nError: cannot open source file.");
  EXPECT_EQ(run.status, 1);
}

TEST_F(Cli, ConvertsAScript) {
  WriteFile(dir_ / "a.rip", "!|c0F|L00001010|#");
  const Outcome run = Vscr({"a.rip", "a.txt"}, dir_);
  EXPECT_EQ(Text(run.console), Console("a.rip", "a.txt") + "\nDone!");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Text(Slurp(dir_ / "a.txt")),
            Heading("a.rip", "a.txt") + "\nCOLOR:WHITE\nLINE: [0,0] to [36,36]\nNO_MORE:");
}

TEST_F(Cli, EmptyScriptAndExistingListing) {
  WriteFile(dir_ / "empty.rip", "");
  WriteFile(dir_ / "old.txt", std::string(100000, 'x'));  // truncated, not appended to
  const Outcome run = Vscr({"empty.rip", "old.txt"}, dir_);
  EXPECT_EQ(Text(run.console), Console("empty.rip", "old.txt") + "\nDone!");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Text(Slurp(dir_ / "old.txt")), Heading("empty.rip", "old.txt"));
}

TEST_F(Cli, FilesThatCannotBeOpened) {
  WriteFile(dir_ / "a.rip", "|#");
  fs::create_directory(dir_ / "folder");
  struct Case {
    std::string source, listing, message;
  };
  const Case cases[] = {
      {"missing.rip", "out.txt", "\nError: cannot open source file."},
      {"a.rip", "no/such/folder/out.txt", "\nError: Cannot open destination file."},
      {"a.rip", "folder", "\nError: Cannot open destination file."},
  };
  for (const Case& c : cases) {
    const Outcome run = Vscr({c.source, c.listing}, dir_);
    EXPECT_EQ(Text(run.console), "\n" + kBanner + c.message) << c.source << " " << c.listing;
    EXPECT_EQ(run.status, 1);
  }
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

TEST_F(Cli, SameFileIsRefusedHoweverItIsWritten) {
  const std::string script = "!|c0F|L00001010|#\r\n";
  WriteFile(dir_ / "a.rip", script);
  fs::create_hard_link(dir_ / "a.rip", dir_ / "hard.rip");
  const std::string absolute = (dir_ / "a.rip").string();
  std::vector<std::vector<std::string>> pairs = {
      {"a.rip", "a.rip"},  {"a.rip", "./a.rip"},  {absolute, "a.rip"},
      {"a.rip", absolute}, {"a.rip", "hard.rip"},
  };
  // Symbolic links need a right that Windows gives few users, and Wine
  // makes none.
  std::error_code no_link;
  fs::create_symlink("a.rip", dir_ / "soft.rip", no_link);
  if (fs::exists(dir_ / "soft.rip")) {
    pairs.insert(pairs.end(), {{"soft.rip", "a.rip"}, {"a.rip", "soft.rip"}});
  } else {
    std::printf("symbolic links not tested: none can be made here\n");
  }
#ifdef _WIN32
  // Windows names a file in more ways: letter case, either slash, the
  // "\\?\" form of a full path, and the short 8.3 name of a long one.
  WriteFile(dir_ / "a long script name.rip", script);
  wchar_t short_name[MAX_PATH];
  ASSERT_NE(
      GetShortPathNameW((dir_ / "a long script name.rip").wstring().c_str(), short_name, MAX_PATH),
      0u);
  const std::string short_path = fs::path(short_name).string();
  ASSERT_NE(fs::path(short_path).filename(), "a long script name.rip");
  pairs.insert(pairs.end(), {{"a.rip", "A.RIP"},
                             {"a.rip", ".\\a.rip"},
                             {absolute, fs::path(absolute).generic_string()},
                             {"a.rip", "\\\\?\\" + absolute},
                             {"a long script name.rip", short_path}});
#endif
  for (const auto& pair : pairs) {
    const Outcome run = Vscr(pair, dir_);
    EXPECT_EQ(Text(run.console), kMustDiffer) << pair[0] << " " << pair[1];
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Slurp(dir_ / "a.rip"), script);
  }
  // Given twice by the same name, it is refused even when it does not exist.
  EXPECT_EQ(Text(Vscr({"none.rip", "none.rip"}, dir_).console), kMustDiffer);
  EXPECT_FALSE(fs::exists(dir_ / "none.rip"));
}

// A device on which every write fails as on a full disk.
#ifdef _WIN32
const std::string kFull = "Z:\\dev\\full";  // Wine's view of a POSIX system's root
#else
const std::string kFull = "/dev/full";
#endif

TEST_F(Cli, ListingThatCannotBeWrittenEndsWith255) {
  if (!std::ifstream(kFull).is_open()) GTEST_SKIP() << "no " << kFull << " here to fill the disk";
  // Small: the failure shows at the final flush. Large: at the first block,
  // long before the end.
  WriteFile(dir_ / "small.rip", "|#");
  WriteFile(dir_ / "large.rip", ManyLines());
  for (const char* script : {"small.rip", "large.rip"}) {
    const Outcome run = Vscr({script, kFull}, dir_);
    EXPECT_EQ(Text(run.console), Console(script, kFull) + "\nError writing file!");
    EXPECT_EQ(run.status, 255) << script;
  }
}

// A destination that is not empty and holds exactly the script's bytes can
// only be the script, through a view that shows no tie to it, or a copy:
// refused, which loses nothing. Of the same size with other bytes, or
// empty, it is overwritten.
TEST_F(Cli, DestinationHoldingTheScriptsBytesIsRefused) {
  const std::string script = "!|c0F|L00001010|#\r\n";
  std::string big;
  for (int i = 0; i < 20000; ++i) big += script;  // longer than one piece of the comparison
  struct Case {
    std::string source, destination;
    bool refused;
  };
  std::string other_big = big;
  other_big[other_big.size() - 4] = 'E';  // the last piece differs
  const Case cases[] = {
      {script, script, true},  {big, big, true}, {script, "!|c0E|L00001010|#\r\n", false},
      {big, other_big, false}, {"", "", false},  {script, "", false},
  };
  for (const Case& c : cases) {
    WriteFile(dir_ / "s.rip", c.source);
    WriteFile(dir_ / "copy.rip", c.destination);
    const Outcome run = Vscr({"s.rip", "copy.rip"}, dir_);
    const std::string what = std::to_string(c.source.size()) + " bytes";
    EXPECT_EQ(Text(run.console), c.refused ? kMustDiffer : Console("s.rip", "copy.rip") + "\nDone!")
        << what;
    EXPECT_EQ(run.status, c.refused ? 1 : 0) << what;
    EXPECT_TRUE(Slurp(dir_ / "s.rip") == c.source) << what;
    if (c.refused) {
      EXPECT_TRUE(Slurp(dir_ / "copy.rip") == c.destination) << what;
    }
  }
}

TEST_F(Cli, FolderIsNotASource) {
  fs::create_directory(dir_ / "folder");
  const Outcome run = Vscr({"folder", "out.txt"}, dir_);
  EXPECT_EQ(Text(run.console), "\n" + kBanner + "\nError: cannot open source file.");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

#ifdef _WIN32
// Names outside ASCII open, and the heading and the console show them in
// UTF-8.
TEST_F(Cli, NamesOutsideAscii) {
  const std::string source = "caf\xc3\xa9 \xd0\x96.rip", listing = "\xe5\x9b\xbe.txt";
  auto utf8 = [](const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
  };
  WriteFile(dir_ / utf8(source), "|#");
  const Outcome run = Vscr({source, listing}, dir_);
  EXPECT_EQ(Text(run.console), Console(source, listing) + "\nDone!");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Text(Slurp(dir_ / utf8(listing))), Heading(source, listing) + "\nNO_MORE:");
}

// A name that UTF-8 cannot hold without loss, a surrogate that is not one
// of a pair, opens nothing; above all not the file whose name holds U+FFFD
// in its place.
TEST_F(Cli, NameWithALoneSurrogateOpensNothing) {
  WriteFile(dir_ / "a.rip", "|#");
  WriteFile(dir_ / L"x\uFFFD.txt", "keep");
  WriteFile(dir_ / L"x\uFFFD.rip", "|#");
  struct Case {
    std::wstring source, listing;
    std::string message;
  };
  const Case cases[] = {
      {L"a.rip", L"x\xD800.txt", "\nError: Cannot open destination file."},
      {L"a.rip", L"x\xDC00.txt", "\nError: Cannot open destination file."},
      {L"x\xD800.rip", L"out.txt", "\nError: cannot open source file."},
  };
  for (const Case& c : cases) {
    const Outcome run = VscrWide({c.source, c.listing}, dir_);
    EXPECT_EQ(Text(run.console), "\n" + kBanner + c.message);
    EXPECT_EQ(run.status, 1);
  }
  EXPECT_EQ(Slurp(dir_ / L"x\uFFFD.txt"), "keep");
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

// Windows takes con.rip or nul.txt for a device in any folder: each name is
// the very file it names, the script read from it and the listing written
// to it.
TEST_F(Cli, DeviceNamesAreFiles) {
  WriteFileVerbatim(dir_ / "con.rip", "!|c0F|L00001010|#");
  for (const char* listing : {"nul.txt", "aux.txt"}) {
    const Outcome run = Vscr({"con.rip", listing}, dir_);
    EXPECT_EQ(Text(run.console), Console("con.rip", listing) + "\nDone!");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Text(SlurpVerbatim(dir_ / listing)),
              Heading("con.rip", listing) + "\nCOLOR:WHITE\nLINE: [0,0] to [36,36]\nNO_MORE:");
  }
  for (const char* name : {"con.rip", "nul.txt", "aux.txt"}) RemoveVerbatim(dir_ / name);
}

// A named pipe of one instance takes the listing: the program opens it once.
TEST_F(Cli, NamedPipeOfOneInstance) {
  WriteFile(dir_ / "a.rip", "!|c0F|L00001010|#");
  const std::wstring name = L"\\\\.\\pipe\\vscr-test-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 1 << 16, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) GTEST_SKIP() << "cannot make a named pipe here";
  std::string received;
  std::thread reader([&] {
    if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return;
    char buf[4096];
    for (DWORD n; ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n > 0;) received.append(buf, n);
  });
  const std::string listing = fs::path(name).string();
  const Outcome run = Vscr({"a.rip", listing}, dir_);
  // Should the program never have connected, a client of the test's own
  // lets the reader go.
  const HANDLE client =
      CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
  reader.join();
  CloseHandle(pipe);
  EXPECT_EQ(Text(run.console), Console("a.rip", listing) + "\nDone!");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Text(received),
            Heading("a.rip", listing) + "\nCOLOR:WHITE\nLINE: [0,0] to [36,36]\nNO_MORE:");
}
#else

TEST_F(Cli, FileSizeLimitIsAFailedWrite) {
  WriteFile(dir_ / "large.rip", ManyLines());
  ASSERT_EQ(Vscr({"large.rip", "out.txt"}, dir_).status, 0);
  const std::string whole = Slurp(dir_ / "out.txt");
  const Outcome run = Vscr({"large.rip", "out.txt"}, dir_, {.file_size_limit = 100000});
  EXPECT_EQ(Text(run.console), Console("large.rip", "out.txt") + "\nError writing file!");
  EXPECT_EQ(run.status, 255);
  // The listing keeps what was written, up to the limit.
  const std::string cut = Slurp(dir_ / "out.txt");
  EXPECT_EQ(cut.size(), 100000u);
  EXPECT_EQ(whole.substr(0, cut.size()), cut);
}

TEST_F(Cli, ClosedStandardStreamsKeepTheListingClean) {
  WriteFile(dir_ / "a.rip", "!|c0F|L00001010|#");
  const Outcome run = Vscr({"a.rip", "a.txt"}, dir_, {.streams_closed = true});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Text(Slurp(dir_ / "a.txt")),
            Heading("a.rip", "a.txt") + "\nCOLOR:WHITE\nLINE: [0,0] to [36,36]\nNO_MORE:");
}

using testing_build::WhyNoMemoryTest;

// Under a memory limit the program converts the whole script, or stops
// before it has touched the listing; it never ends by a signal. A script
// of 3 MB would start both threads.
TEST_F(Cli, MemoryLimitNeverEndsItBySignal) {
  if (const char* why = WhyNoMemoryTest()) GTEST_SKIP() << why;
  std::string script;
  for (int i = 0; i < 300000; ++i) script += "|L00001010";
  WriteFile(dir_ / "s.rip", script);
  ASSERT_EQ(Vscr({"s.rip", "o.txt"}, dir_).status, 0);
  const std::string whole = Slurp(dir_ / "o.txt");
  const std::string out_of_memory = "\n" + kBanner + "\nError: not enough memory.";
  struct Limit {
    rlim_t Start::*field;
    const char* name;
    rlim_t from, to, step;
  };
  const Limit limits[] = {
      {&Start::data_limit, "data", 128 << 10, 3 << 20, 64 << 10},
      {&Start::address_space_limit, "address space", 1 << 20, 6 << 20, 128 << 10}};
  for (const Limit& l : limits) {
    int whole_runs = 0, refusals = 0;
    for (rlim_t bytes = l.from; bytes <= l.to; bytes += l.step) {
      Start start;
      start.*l.field = bytes;
      // Below some limit the C library cannot set the process up, and the
      // program never runs.
      if (Vscr({}, dir_, start).status != 1) continue;
      WriteFile(dir_ / "o.txt", "keep");
      const Outcome run = Vscr({"s.rip", "o.txt"}, dir_, start);
      if (run.status == 0) {
        ++whole_runs;
        EXPECT_EQ(Slurp(dir_ / "o.txt"), whole) << l.name << " " << bytes;
        EXPECT_EQ(Text(run.console), Console("s.rip", "o.txt") + "\nDone!");
      } else {
        ++refusals;
        EXPECT_EQ(run.status, 1) << l.name << " " << bytes;
        EXPECT_EQ(Text(run.console), out_of_memory) << l.name << " " << bytes;
        EXPECT_EQ(Slurp(dir_ / "o.txt"), "keep") << l.name << " " << bytes;
      }
    }
    // Both ends of the range were reached: the limits mean something here.
    EXPECT_GT(whole_runs, 0) << l.name;
    EXPECT_GT(refusals, 0) << l.name;
  }
}

// The console only reports: a pipe whose reader has gone stops nothing.
TEST_F(Cli, ClosedConsoleStopsNothing) {
  WriteFile(dir_ / "small.rip", "!|c0F|L00001010|#");
  WriteFile(dir_ / "large.rip", ManyLines());
  for (const char* script : {"small.rip", "large.rip"}) {
    ASSERT_EQ(Vscr({script, "open.txt"}, dir_).status, 0);
    const std::string whole = Slurp(dir_ / "open.txt");
    const Outcome run = Vscr({script, "open.txt"}, dir_, {.console_closed = true});
    EXPECT_EQ(run.status, 0) << script;
    EXPECT_EQ(Slurp(dir_ / "open.txt"), whole) << script;
  }
}

// A socket handed as a descriptor (as a Node.js parent does) opens by the
// names of descriptors; a listing whose reader has gone is a failed write.
TEST_F(Cli, SocketsNamedByTheirDescriptors) {
  for (const char* name : {"/dev/stdin", "/dev/fd/0"}) {
    const Outcome run = Vscr({name, "a.txt"}, dir_, {.socket_input = "!|c0F|L00001010|#"});
    EXPECT_EQ(Text(run.console), Console(name, "a.txt") + "\nDone!");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Text(Slurp(dir_ / "a.txt")),
              Heading(name, "a.txt") + "\nCOLOR:WHITE\nLINE: [0,0] to [36,36]\nNO_MORE:");
  }
  WriteFile(dir_ / "large.rip", ManyLines());
  const Outcome run = Vscr({"large.rip", "/dev/fd/3"}, dir_, {.closed_socket_3 = true});
  EXPECT_EQ(Text(run.console), Console("large.rip", "/dev/fd/3") + "\nError writing file!");
  EXPECT_EQ(run.status, 255);
}

TEST_F(Cli, ReadErrorIsReportedInTheListing) {
  // Memory at address 0 is never mapped: reading a process's own memory
  // from offset 0 opens, then fails.
  if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem to fail a read";
  const Outcome run = Vscr({"/proc/self/mem", "out.txt"}, dir_);
  EXPECT_EQ(Text(run.console), Console("/proc/self/mem", "out.txt"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Text(Slurp(dir_ / "out.txt")),
            Heading("/proc/self/mem", "out.txt") + "\nError reading file!");
}

// One file reached through two file systems, or one device through two
// nodes, is refused like any other alias, and the script is left whole.
class SameFileElsewhere : public Cli {
 protected:
  void TearDown() override {
    for (const fs::path& m : mounts_) umount2(m.c_str(), MNT_DETACH);
    for (const std::string& d : devices_) {
      if (std::system(("losetup -d " + d).c_str()) != 0)
        std::printf("could not detach %s\n", d.c_str());
    }
    Cli::TearDown();
  }
  void ExpectRefusedBothWays(const fs::path& a, const fs::path& b) {
    const std::string before = Slurp(a);
    for (const auto& [source, listing] : {std::pair{a, b}, std::pair{b, a}}) {
      const Outcome run = Vscr({source.string(), listing.string()}, dir_);
      EXPECT_EQ(Text(run.console), kMustDiffer) << source << " " << listing;
      EXPECT_EQ(run.status, 1);
    }
    EXPECT_EQ(Slurp(a), before);
  }
  std::vector<fs::path> mounts_;
  std::vector<std::string> devices_;  // loop devices to detach
};

const std::string kScript = "!|c0F|L00001010|#\r\n";

TEST_F(SameFileElsewhere, OverlayAndItsUpperLayer) {
  for (const char* d : {"lower", "upper", "work", "merged"}) fs::create_directory(dir_ / d);
  WriteFile(dir_ / "upper" / "a.rip", kScript);
  const std::string options = "lowerdir=" + (dir_ / "lower").string() +
                              ",upperdir=" + (dir_ / "upper").string() +
                              ",workdir=" + (dir_ / "work").string();
  const fs::path merged = dir_ / "merged";
  if (mount("overlay", merged.c_str(), "overlay", 0, options.c_str()) != 0) {
    GTEST_SKIP() << "cannot mount an overlay here (needs root): " << std::strerror(errno);
  }
  mounts_.push_back(merged);
  ExpectRefusedBothWays(dir_ / "upper" / "a.rip", merged / "a.rip");
}

// After copy-up (a chmod of the overlay's file copies it to the upper
// layer), the overlay shows the upper file under the lower file's inode
// number: neither device and inode nor inode alone ties the two. The
// overlay's options name the layers; with metacopy the upper file holds no
// data yet and reads as zeros. Either way round, with layers named by
// absolute paths, by relative ones (which the kernel shows as given), with
// metacopy, and through fuse-overlayfs.
TEST_F(SameFileElsewhere, OverlayAfterCopyUp) {
  struct View {
    const char* name;
    const char* mount;  // a shell command, run in a folder holding L, U, W and M
  };
  const View views[] = {
      {"layers by absolute paths",
       "mount -t overlay -o lowerdir=$PWD/L,upperdir=$PWD/U,workdir=$PWD/W overlay M"},
      {"layers by relative paths", "mount -t overlay -o lowerdir=L,upperdir=U,workdir=W overlay M"},
      {"metacopy",
       "mount -t overlay -o lowerdir=$PWD/L,upperdir=$PWD/U,workdir=$PWD/W,metacopy=on overlay M"},
      {"fuse-overlayfs", "fuse-overlayfs -o lowerdir=$PWD/L,upperdir=$PWD/U,workdir=$PWD/W M"},
  };
  int tried = 0;
  for (const View& view : views) {
    const fs::path at = dir_ / std::to_string(tried + 1);
    for (const char* d : {"L", "U", "W", "M"}) fs::create_directories(at / d);
    WriteFile(at / "L" / "s.rip", kScript);
    const std::string command =
        "cd '" + at.string() + "' && " + view.mount + " > /dev/null 2>&1 < /dev/null";
    if (std::system(command.c_str()) != 0) {
      std::printf("%s: cannot be mounted here (needs root, or fuse-overlayfs)\n", view.name);
      continue;
    }
    mounts_.push_back(at / "M");
    ++tried;
    fs::permissions(at / "M" / "s.rip", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(fs::exists(at / "U" / "s.rip")) << view.name << ": not copied up";
    ExpectRefusedBothWays(at / "M" / "s.rip", at / "U" / "s.rip");
    EXPECT_EQ(Slurp(at / "M" / "s.rip"), kScript) << view.name;
  }
  if (tried == 0) GTEST_SKIP() << "no overlay can be mounted here";
}

TEST_F(SameFileElsewhere, FuseViewOfAFolder) {
  fs::create_directory(dir_ / "real");
  fs::create_directory(dir_ / "view");
  WriteFile(dir_ / "real" / "a.rip", kScript);
  const std::string command =
      "bindfs " + (dir_ / "real").string() + " " + (dir_ / "view").string() + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    GTEST_SKIP() << "bindfs is not installed or FUSE is not usable";
  mounts_.push_back(dir_ / "view");
  ExpectRefusedBothWays(dir_ / "real" / "a.rip", dir_ / "view" / "a.rip");
}

// A FUSE view that keeps attributes for ten minutes (bindfs, like most,
// keeps them a second by default), so that they are stale when the program
// runs: the script was changed after the view last looked at it.
TEST_F(SameFileElsewhere, FuseViewWithStaleAttributes) {
  fs::create_directory(dir_ / "real");
  fs::create_directory(dir_ / "view");
  const std::string command = "bindfs -o attr_timeout=600 " + (dir_ / "real").string() + " " +
                              (dir_ / "view").string() + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    GTEST_SKIP() << "bindfs is not installed or FUSE is not usable";
  mounts_.push_back(dir_ / "view");
  // Each way with a script of its own, which the view has not seen before.
  for (const bool from_view : {false, true}) {
    const std::string name = from_view ? "from-view.rip" : "to-view.rip";
    const fs::path real = dir_ / "real" / name, view = dir_ / "view" / name;
    WriteFile(real, "|#");
    ASSERT_EQ(fs::file_size(view), 2u);  // the view caches the size and times of the old script
    WriteFile(real, kScript);
    fs::last_write_time(real, fs::last_write_time(real) - std::chrono::hours(1));
    const fs::path& source = from_view ? view : real;
    const fs::path& listing = from_view ? real : view;
    const Outcome run = Vscr({source.string(), listing.string()}, dir_);
    EXPECT_EQ(Text(run.console), kMustDiffer) << source << " " << listing;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Slurp(real), kScript);
  }
  // A destination the view still takes for empty is truncated all the same.
  const fs::path old = dir_ / "real" / "old.txt";
  WriteFile(old, "");
  ASSERT_EQ(fs::file_size(dir_ / "view" / "old.txt"), 0u);
  WriteFile(old, std::string(1000000, 'x'));
  WriteFile(dir_ / "b.rip", "!|c0F|L00001010|#");
  const std::string listing = (dir_ / "view" / "old.txt").string();
  const Outcome run = Vscr({"b.rip", listing}, dir_);
  EXPECT_EQ(Text(run.console), Console("b.rip", listing) + "\nDone!");
  EXPECT_EQ(Text(Slurp(old)),
            Heading("b.rip", listing) + "\nCOLOR:WHITE\nLINE: [0,0] to [36,36]\nNO_MORE:");
}

// bindfs --ctime-from-mtime shows the modification time as the change time.
TEST_F(SameFileElsewhere, FuseViewWithMadeUpChangeTime) {
  fs::create_directory(dir_ / "real");
  fs::create_directory(dir_ / "view");
  const fs::path real = dir_ / "real" / "a.rip";
  WriteFile(real, kScript);
  // Changed an hour before its status changed, so that the two times differ.
  fs::last_write_time(real, fs::last_write_time(real) - std::chrono::hours(1));
  const std::string command = "bindfs --ctime-from-mtime " + (dir_ / "real").string() + " " +
                              (dir_ / "view").string() + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    GTEST_SKIP() << "bindfs is not installed or FUSE is not usable";
  mounts_.push_back(dir_ / "view");
  ExpectRefusedBothWays(real, dir_ / "view" / "a.rip");
}

// An overlay whose layers are on two file systems, with "xino": the
// overlay shows a file of the lower layer under an inode number of its own
// (the layer's number in its top bits). Lower layer on a tmpfs, upper on
// an ext4 image.
TEST_F(SameFileElsewhere, OverlayOverTwoFileSystems) {
  for (const char* d : {"lower", "ext4", "merged"}) fs::create_directory(dir_ / d);
  if (mount("tmpfs", (dir_ / "lower").c_str(), "tmpfs", 0, nullptr) != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
  }
  mounts_.push_back(dir_ / "lower");
  const fs::path image = dir_ / "ext4.img";
  const std::string command = "truncate -s 16M " + image.string() + " && mkfs.ext4 -q " +
                              image.string() + " > /dev/null 2>&1 && mount -o loop " +
                              image.string() + " " + (dir_ / "ext4").string() + " 2> /dev/null";
  if (std::system(command.c_str()) != 0) {
    GTEST_SKIP() << "cannot make and mount an ext4 image on a loop device (mkfs.ext4, losetup)";
  }
  mounts_.push_back(dir_ / "ext4");
  const fs::path upper = dir_ / "ext4" / "upper", work = dir_ / "ext4" / "work";
  fs::create_directory(upper);
  fs::create_directory(work);
  // Two lower files alike in size and, written one after the other, most
  // likely in their times: only the inode number (and a byte) tells them
  // apart.
  const std::string other = "!|c0E|L00001010|#\r\n";
  WriteFile(dir_ / "lower" / "a.rip", kScript);
  WriteFile(dir_ / "lower" / "c.rip", other);
  WriteFile(upper / "b.rip", kScript);
  const fs::path merged = dir_ / "merged";
  for (const char* xino : {"on", "auto"}) {
    const std::string options = "lowerdir=" + (dir_ / "lower").string() +
                                ",upperdir=" + upper.string() + ",workdir=" + work.string() +
                                ",xino=" + xino;
    ASSERT_EQ(mount("overlay", merged.c_str(), "overlay", 0, options.c_str()), 0)
        << std::strerror(errno);
    ExpectRefusedBothWays(dir_ / "lower" / "a.rip", merged / "a.rip");
    ExpectRefusedBothWays(upper / "b.rip", merged / "b.rip");
    const Outcome run =
        Vscr({(merged / "a.rip").string(), (dir_ / "lower" / "c.rip").string()}, dir_);
    EXPECT_EQ(run.status, 0) << xino << ": another file of the lower layer";
    // Copied up to the upper layer, on the other file system.
    fs::permissions(merged / "a.rip", fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(fs::exists(upper / "a.rip")) << xino;
    ExpectRefusedBothWays(merged / "a.rip", upper / "a.rip");
    EXPECT_EQ(umount(merged.c_str()), 0);
    WriteFile(dir_ / "lower" / "c.rip", other);
  }
}

// A loop device reads and writes the file it was set up over.
TEST_F(SameFileElsewhere, LoopDeviceOverTheScript) {
  std::string script = kScript;
  script.resize(4096, ' ');
  WriteFile(dir_ / "a.rip", script);
  WriteFile(dir_ / "b.rip", script);
  for (const char* file : {"a.rip", "b.rip"}) {
    const std::string command = "losetup -f --show " + (dir_ / file).string() + " 2> /dev/null";
    FILE* out = popen(command.c_str(), "r");
    char line[256] = {};
    const bool made = out != nullptr && std::fgets(line, sizeof line, out) != nullptr;
    if (out != nullptr) pclose(out);
    if (!made) GTEST_SKIP() << "cannot set up a loop device here (needs root and losetup)";
    devices_.push_back(std::string(line, std::strcspn(line, "\n")));
  }
  ExpectRefusedBothWays(dir_ / "a.rip", devices_[0]);
  // A loop device over another file is another file.
  const Outcome run = Vscr({"a.rip", devices_[1]}, dir_);
  EXPECT_EQ(Text(run.console), Console("a.rip", devices_[1]) + "\nDone!");
  EXPECT_EQ(Slurp(dir_ / "a.rip"), script);
}

TEST_F(SameFileElsewhere, OneDeviceThroughTwoNodes) {
  struct stat null {};
  ASSERT_EQ(stat("/dev/null", &null), 0);
  const fs::path first = dir_ / "null1", second = dir_ / "null2";
  if (mknod(first.c_str(), S_IFCHR | 0666, null.st_rdev) != 0 ||
      mknod(second.c_str(), S_IFCHR | 0666, null.st_rdev) != 0) {
    GTEST_SKIP() << "cannot make device nodes here (needs root): " << std::strerror(errno);
  }
  ExpectRefusedBothWays(first, second);
  // Two nodes of two devices are two files.
  struct stat zero {};
  ASSERT_EQ(stat("/dev/zero", &zero), 0);
  ASSERT_EQ(mknod((dir_ / "zero").c_str(), S_IFCHR | 0666, zero.st_rdev), 0);
  const Outcome run = Vscr({"null1", "zero"}, dir_);
  EXPECT_EQ(Text(run.console), Console("null1", "zero") + "\nDone!");
  EXPECT_EQ(run.status, 0);
}

#endif

}  // namespace
}  // namespace vscr::testing
