// The listing as a whole: the heading, a record for each command of the
// script, and the line that ends a listing whose script could not be read.
#pragma once

#include <string_view>

#include "vscr/scanner.h"
#include "vscr/streams.h"

namespace vscr {

// The banner, then "FILE: <source> >> <listing>" and a line break.
void WriteHeading(Sink& dst, std::string_view banner, std::string_view source_path,
                  std::string_view listing_path);

// The records of the whole script. On a read error "\nError reading file!"
// ends them, after everything read before it.
ScanEnd WriteRecords(Source& src, Sink& dst);

}  // namespace vscr
