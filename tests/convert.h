// Runs vscr's conversion over a script held in memory, the same way the
// program runs it over files.
#pragma once

#include <string>
#include <string_view>

#include "io/convert.h"
#include "io/memory.h"
#include "tests/doubles.h"
#include "vscr/commands.h"
#include "vscr/listing.h"
#include "vscr/scanner.h"

namespace vscr::testing {

using testing_doubles::FailingInput;
using testing_doubles::ListingOutput;
using testing_doubles::ScriptInput;

struct Conversion {
  std::string listing;  // the records, without the heading the program writes
  ScanEnd end;
};

struct Run {
  ScanEnd end;
  bool written;                     // the whole listing reached the output
  bool read_ahead, written_behind;  // whether each side took a thread
};

// Converts what `in` yields into `out` as the program does: the records
// of the supported commands, and the line that ends them on a read error;
// with `threads`, the threads start where the program's would.
inline Run RunListing(io::BlockInput& in, io::BlockOutput& out, bool threads = false) {
  ScanEnd end = ScanEnd::kEndOfScript;
  const io::Moved moved = io::Convert(
      in, out, threads, [&](io::Source& src, io::Sink& dst) { end = WriteRecords(src, dst); });
  return {end, moved.written, moved.read_ahead, moved.written_behind};
}

// Scans what `in` yields with the rows of `commands` alone.
inline Run RunScan(io::BlockInput& in, io::BlockOutput& out, const CommandTable& commands) {
  ScanEnd end = ScanEnd::kEndOfScript;
  const io::Moved moved = io::Convert(in, out, false, [&](io::Source& src, io::Sink& dst) {
    end = ScanScript(src, dst, commands);
  });
  return {end, moved.written, moved.read_ahead, moved.written_behind};
}

inline Conversion ConvertWith(std::string_view script, const CommandTable& commands,
                              std::size_t block = kReadBlock) {
  io::MemoryInput in(script, block);
  io::StringOutput out;
  const ScanEnd end = RunScan(in, out, commands).end;
  return {out.text, end};
}

inline std::string Convert(std::string_view script, std::size_t block = kReadBlock) {
  return ConvertWith(script, SupportedCommands(), block).listing;
}

// What `write(dst)` writes as one record.
template <class Write>
std::string Written(Write write) {
  io::StringOutput out;
  io::Output output(out, false);
  {
    Writer dst(output.sink());
    const RecordScope<kRecordRoom> record(dst);
    write(dst);
  }
  output.Finish();
  return out.text;
}

}  // namespace vscr::testing
