// What ripdump's formats are to its command line: the interface each one
// implements over the reading, and the table of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "io/platform.h"
#include "reading/command.h"
#include "reading/streams.h"

namespace ripdump {

// The reading's names, as the formats use them.
using io::kReadBlock;
using io::kRecordRoom;
using io::Sink;
using io::Source;
using io::Writer;
using reading::Command;
using reading::CommandRow;
using reading::Fault;
using reading::kCommandCount;
using reading::kCommandRows;
using reading::kCommands;
using reading::Kind;
using reading::kMaxParams;
using reading::kMaxPoints;
using reading::Param;
using reading::Point;
using reading::Summary;
using reading::TextPieces;

// A record of the listing of at most `kMax` bytes, text copied from the
// script apart: each format states the bound of each row's records.
template <std::size_t kMax>
using RecordScope = io::RecordScope<kMax>;

// What a format is told of the input.
struct FileLabel {
  std::string_view name;  // as given; "-" for standard input
  bool show = false;      // whether the listing shows it
};

// What the command line asks of the formats besides.
struct Choices {
  bool line_numbers = true;  // the text format numbers its lines
  // The check shows the script's line under each of its own, with a caret
  // under the fault: for a person, at a terminal.
  bool carets = false;
};

// A format: lists each command of a script as it is read, to the sink it
// was made with. Each is a consumer of the reading (reading/consumer.h),
// so that the writing of the commonest commands is compiled into it.
class Listing {
 public:
  virtual ~Listing() = default;
  // Reads the script that `src` gives from where it stands, to its end or
  // a read error, with a crew of `crew` threads (0: alone) where the format
  // may be read so.
  virtual Summary Read(Source& src, unsigned crew) = 0;
  // What a check found in the scripts it read, for the exit status: the
  // lines it wrote of faults (and, when strict, of warnings).
  virtual std::uint64_t faults() const { return 0; }
};

struct Format {
  std::string_view name;
  bool by_format_option;  // chosen by --format=NAME, or else by an option of its own
  std::unique_ptr<Listing> (*make)(FileLabel file, Sink& out, const Choices& choices);
  // How its line ends are stored: a format for people as text, on Windows
  // with CR LF; one for programs with LF alone on every system.
  io::LineEnds line_ends;
  // Whether a crew of threads lists a large script faster than one: where
  // a format costs little a byte, the crew's hand-overs cost more.
  bool crew_pays;
};

// Every format, the default first.
extern const std::span<const Format> kFormats;
// The format named `name`, or nullptr.
const Format* FindFormat(std::string_view name);

}  // namespace ripdump
