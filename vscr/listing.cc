/*
 * Writes the heading, and the records by running the scanner over the supported commands.
 */
#include "vscr/listing.h"

#include "vscr/commands.h"

namespace vscr {

void WriteHeading(Sink& dst, std::string_view banner, std::string_view source_path,
                  std::string_view listing_path) {
  dst.Write(banner);
  dst.Write("\nFILE: ");
  dst.Write(source_path);
  dst.Write(" >> ");
  dst.Write(listing_path);
  dst.Write("\n");
}

ScanEnd WriteRecords(Source& src, Sink& dst) {
  const ScanEnd end = ScanScript(src, dst, SupportedCommands());
  // This only marks the listing; the caller learns of the failure from the returned value.
  if (end == ScanEnd::kReadError) dst.Write("\nError reading file!");
  return end;
}

}  // namespace vscr
