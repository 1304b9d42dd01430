// The check: nothing for a well-formed command, and for a malformed one
// the line compilers write, FILE:LINE:COLUMN: NAME: reason, so that an
// editor can jump to it. The file is always named, as that form needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ripdump/listing.h"
#include "ripdump/output.h"

namespace ripdump {

class CheckListing final : public Listing {
 public:
  CheckListing(FileLabel file, Sink& out);
  Summary Read(Source& src, unsigned crew) override;

  // The reading's events. Raw text is not checked.
  void OnText(std::string_view, std::uint64_t) {}
  class Run {
   public:
    // A well-formed command: nothing.
    template <std::size_t kRow>
    void OnRow(const Command&) {}
    // A malformed command of the row `kRow`, or of no row.
    template <std::size_t kRow>
    void OnMalformed(const Command& command);
    void OnUnknown(const Command& command);

   private:
    friend class CheckListing;
    explicit Run(const CheckListing& listing) : listing_(listing) {}
    const CheckListing& listing_;
  };
  Run OnLine(std::uint64_t) const { return Run(*this); }
  void OnCommand(const Command& command) {
    if (command.malformed()) WriteAnyCommand(*this, command);
  }
  void OnEnd(const Summary&) {}

  // For a crew: a copy that writes to `out`.
  CheckListing Fork(Sink& out) const {
    CheckListing copy = *this;
    copy.out_ = &out;
    return copy;
  }
  Sink& output() const { return *out_; }

  // The most the line of a malformed command of the row `row` takes, and
  // of a command of no row, the file's name apart. Each line is checked
  // against its bound when compiling.
  static std::size_t MostRecord(std::size_t row);
  static std::size_t MostUnknown();

 private:
  Sink* out_;
  std::string start_;  // the file's name and a colon
};

}  // namespace ripdump
