// vscr <source> <destination>: writes the English listing of a RIPscrip
// script. Only this file knows the exit status and the order of the run.
#include "driver/main.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "decode/scanner.h"
#include "driver/console.h"
#include "driver/help.h"
#include "driver/overlap.h"
#include "driver/platform.h"
#include "translate/translators.h"

namespace vscr {
namespace {

constexpr int kFailed = 1;
constexpr int kListingIncomplete = 255;

int Run(const std::vector<std::string>& args) {
  const std::string banner = kBanner;
  const char* hdr = banner.c_str();

  if (args.size() < 3) {
    if (args.size() == 2 && args[1].starts_with('?')) {
      PrintHelp(hdr);
    } else {
      Say("\n%s\nUsage: VSCR <source> <destination>:\n", hdr);
    }
    return kFailed;
  }
  const std::string& source_path = args[1];
  const std::string& listing_path = args[2];

  static constexpr char kMustDiffer[] =
      "\n%s\nError:  <source> and <destination> file names must be different!";
  if (source_path == listing_path) {
    Say(kMustDiffer, hdr);
    return kFailed;
  }

  InputFile script;
  if (!script.Open(source_path.c_str())) {
    Say("\n%s\nError: cannot open source file.", hdr);
    return kFailed;
  }
  // Everything the conversion takes from the heap is taken here, before
  // the listing is opened: short of memory, the program stops with the
  // listing untouched. From here on nothing asks for memory that it cannot
  // do without.
  const bool may_use_threads = UsableProcessors() > 1;
  ReadAhead reader(script, may_use_threads);
  OutputFile listing;
  WriteBehind writer(listing, may_use_threads);
  switch (listing.Open(listing_path.c_str(), script)) {
    case OutputFile::OpenResult::kOpened:
      break;
    case OutputFile::OpenResult::kSameAsSource:
      Say(kMustDiffer, hdr);
      return kFailed;
    case OutputFile::OpenResult::kFailed:
      Say("\n%s\nError: Cannot open destination file.", hdr);
      return kFailed;
  }

  Source src(reader);
  Sink dst(writer);
  dst.Write(banner);
  dst.Write("\nFILE: ");
  dst.Write(source_path);
  dst.Write(" >> ");
  dst.Write(listing_path);
  dst.Write("\n");
  Say("\n%s", hdr);
  // In pieces: a message formatted whole could be too long for the room
  // on the stack that Say formats in.
  Say("\nFILE: ");
  WriteToConsole(source_path);
  Say(" >> ");
  WriteToConsole(listing_path);
  std::fflush(stdout);

  const ScanEnd end = ScanScript(src, dst, SupportedCommands());
  const bool written = dst.Flush();
  const bool closed = listing.Close();
  if (end == ScanEnd::kReadError) return kFailed;
  if (!written || !closed) {
    Say("\nError writing file!");
    return kListingIncomplete;
  }
  Say("\nDone!");
  return 0;
}

// The last resort: memory that could not be had ends the program with
// status 1 and a message, never with a signal. Only what comes before the
// listing is opened asks for memory it cannot do without, so the listing
// is untouched.
int OutOfMemory() {
  Say("\n%s\nError: not enough memory.", kBanner);
  return kFailed;
}

}  // namespace

int Main(int argc, char** argv) {
  SetUpProcess();
  try {
    return Run({argv, argv + argc});
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}

#ifdef _WIN32
int Main(int argc, wchar_t** argv) {
  SetUpProcess();
  try {
    return Run(Utf8Arguments(argc, argv));
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
#endif

}  // namespace vscr
