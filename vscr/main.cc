// vscr <source> <destination>: writes the English listing of a RIPscrip
// script. Only this file knows the files, the exit status and the order of
// the run.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "io/convert.h"
#include "io/platform.h"
#include "vscr/console.h"
#include "vscr/listing.h"

namespace vscr {
namespace {

constexpr int kFailed = 1;
constexpr int kListingIncomplete = 255;

int Run(const std::vector<std::string>& args) {
  const std::string banner = kBanner;
  const char* hdr = banner.c_str();

  // Exactly two names: with a third, as `vscr *.rip` gives, the second
  // would be a script overwritten by the listing of the first.
  if (args.size() != 3) {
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

  io::InputFile script;
  if (!script.Open(source_path.c_str())) {
    Say("\n%s\nError: cannot open source file.", hdr);
    return kFailed;
  }
  // Everything the conversion takes from the heap is taken here, before
  // the listing is opened: short of memory, the program stops with the
  // listing untouched. From here on nothing asks for memory that it cannot
  // do without.
  const bool may_use_threads = io::UsableProcessors() > 1;
  io::Input input(script, may_use_threads);
  io::OutputFile listing;
  io::Output output(listing, may_use_threads);
  switch (listing.Open(listing_path.c_str(), script)) {
    case io::OutputFile::OpenResult::kOpened:
      break;
    case io::OutputFile::OpenResult::kSameAsSource:
      Say(kMustDiffer, hdr);
      return kFailed;
    case io::OutputFile::OpenResult::kFailed:
      Say("\n%s\nError: Cannot open destination file.", hdr);
      return kFailed;
  }

  ScanEnd end = ScanEnd::kEndOfScript;
  const io::Moved moved = io::Convert(input, output, [&](io::Source& src, io::Sink& dst) {
    WriteHeading(dst, banner, source_path, listing_path);
    Say("\n%s", hdr);
    // In pieces: a message formatted whole could be too long for the room
    // on the stack that Say formats in.
    Say("\nFILE: ");
    io::WriteToConsole(source_path);
    Say(" >> ");
    io::WriteToConsole(listing_path);
    std::fflush(stdout);
    end = WriteRecords(src, dst);
  });
  const bool closed = listing.Close();
  if (end == ScanEnd::kReadError) return kFailed;
  if (!moved.written || !closed) {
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
template <class Arguments>
int Main(Arguments arguments) {
  // The console only reports: a closed one must stop nothing.
  io::SetUpProcess(io::ClosedPipes::kFailTheWrite);
  try {
    return Run(arguments());
  } catch (const std::bad_alloc&) {
    Say("\n%s\nError: not enough memory.", kBanner);
    return kFailed;
  }
}

}  // namespace
}  // namespace vscr

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  return vscr::Main([&] { return io::Utf8Arguments(argc, argv); });
}
#else
int main(int argc, char** argv) {
  return vscr::Main([&] { return std::vector<std::string>(argv, argv + argc); });
}
#endif
