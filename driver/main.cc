// vscr <source> <destination>: writes the English listing of a RIPscrip
// script. Only this file knows the console and the exit status.
#include <cstdio>
#include <cstring>
#include <string>

#include "decode/scanner.h"
#include "driver/files.h"
#include "driver/help.h"
#include "driver/overlap.h"
#include "translate/translators.h"

namespace {

constexpr int kFailed = 1;
constexpr int kListingIncomplete = 255;

}  // namespace

int main(int argc, char** argv) {
  using namespace vscr;
  SetUpProcess();
  const std::string banner = kBanner;
  const char* hdr = banner.c_str();

  if (argc < 3) {
    if (argc == 2 && argv[1][0] == '?') {
      PrintHelp(hdr);
    } else {
      std::printf("\n%s\nUsage: VSCR <source> <destination>:\n", hdr);
    }
    return kFailed;
  }
  const char* source_path = argv[1];
  const char* listing_path = argv[2];

  static constexpr char kMustDiffer[] =
      "\n%s\nError:  <source> and <destination> file names must be different!";
  if (std::strcmp(source_path, listing_path) == 0) {
    std::printf(kMustDiffer, hdr);
    return kFailed;
  }

  InputFile script;
  if (!script.Open(source_path)) {
    std::printf("\n%s\nError: cannot open source file.", hdr);
    return kFailed;
  }
  OutputFile listing;
  switch (listing.Open(listing_path, script)) {
    case OutputFile::OpenResult::kOpened:
      break;
    case OutputFile::OpenResult::kSameAsSource:
      std::printf(kMustDiffer, hdr);
      return kFailed;
    case OutputFile::OpenResult::kFailed:
      std::printf("\n%s\nError: Cannot open destination file.", hdr);
      return kFailed;
  }

  const bool may_use_threads = UsableProcessors() > 1;
  ReadAhead reader(script, may_use_threads);
  WriteBehind writer(listing, may_use_threads);
  Source src(reader);
  Sink dst(writer);
  dst.Write(banner);
  dst.Write("\nFILE: ");
  dst.Write(source_path);
  dst.Write(" >> ");
  dst.Write(listing_path);
  dst.Write("\n");
  std::printf("\n%s", hdr);
  std::printf("\nFILE: %s >> %s", source_path, listing_path);
  std::fflush(stdout);

  const ScanEnd end = ScanScript(src, dst, SupportedCommands());
  const bool written = dst.Flush();
  const bool closed = listing.Close();
  if (end == ScanEnd::kReadError) return kFailed;
  if (!written || !closed) {
    std::printf("\nError writing file!");
    return kListingIncomplete;
  }
  std::printf("\nDone!");
  return 0;
}
