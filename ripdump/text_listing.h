// The listing for people: one line per command, as `grep -n` would show
// it, with the command's name and its parameters in plain words: points as
// [x,y], colours, patterns, fonts and modes by name, flags spelled out,
// texts quoted. A malformed command shows what was read and why it is
// malformed.
#pragma once

#include <array>
#include <string>

#include "ripdump/command.h"
#include "ripdump/output.h"

namespace ripdump {

class TextListing final : public Listing {
 public:
  explicit TextListing(FileLabel file);
  Summary Read(Source& src, Sink& out) override;

  // Any command, in a record of its own.
  void Write(const Command& command, Sink& out);
  // A well-formed command of the row `kRow`, laid out as that row's
  // presentation says, unrolled when compiling.
  template <std::size_t kRow>
  void WriteRow(const Command& command, Writer& out);

 private:
  template <std::size_t kRow>
  void WriteRecord(const Command& command, Sink& out);
  // Any command: what was read, and the fault.
  void WriteAny(const Command& command, Sink& out);
  void WriteStart(const Command& command, Writer& out);

  using RowWriter = void (TextListing::*)(const Command&, Sink&);
  static const std::array<RowWriter, kCommandCount> kRowWriters;

  std::string start_;  // the file's name and a colon, when it is shown
  Decimal line_;
};

}  // namespace ripdump
