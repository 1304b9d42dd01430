// The check: nothing for a well-formed command, and for a malformed one
// the line compilers write, FILE:LINE:COLUMN: NAME: reason, so that an
// editor can jump to it. The file is always named, as that form needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ripdump/command.h"

namespace ripdump {

class CheckListing final : public Listing {
 public:
  explicit CheckListing(FileLabel file);
  Summary Read(Source& src, Sink& out, unsigned crew) override;

  void Write(const Command& command, Sink& out) {
    if (command.malformed()) WriteMalformed(command, out);
  }
  // A well-formed command: nothing.
  struct Batch {
    template <std::size_t kRow>
    void WriteRow(const Command&, Writer&) const {}
  };
  Batch Begin(std::uint64_t) const { return {}; }
  void End(const Batch&) const {}

  // The most the line of a malformed command of the row `row` takes, and
  // of a command of no row, the file's name apart. Each line is checked
  // against its bound when compiling.
  static std::size_t MostRecord(std::size_t row);
  static std::size_t MostUnknown();

 private:
  void WriteMalformed(const Command& command, Sink& out);

  std::string start_;  // the file's name and a colon
};

}  // namespace ripdump
