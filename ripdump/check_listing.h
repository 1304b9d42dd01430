// The check: nothing for a well-formed command, and for a malformed one
// the line compilers write, FILE:LINE:COLUMN: NAME: reason, at the byte
// that is wrong or where the command ended too soon, so that an editor can
// jump to it; a damaged SAUCE record has a line of its own. The file is
// always named, as that form needs. The strict check also warns of what the
// protocol accepts but an author seldom means (strict.h), as FILE:LINE:
// COLUMN: NAME: warning: reason, and so keeps what it has read from command
// to command; it is read alone. For a person, each line may come with the
// script's line and a caret under the fault (carets.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ripdump/listing.h"
#include "ripdump/output.h"
#include "ripdump/strict.h"

namespace ripdump {

class Carets;

template <bool kStrict>
class BasicCheck final : public Listing {
 public:
  BasicCheck(FileLabel file, Sink& out, const Choices& choices = {});
  Summary Read(Source& src, unsigned crew) override;
  std::uint64_t faults() const override { return faults_; }

  // The warnings point into commands read straight from the block too.
  static constexpr bool kColumns = kStrict;

  // The reading's events. Raw text is not checked.
  void OnText(std::string_view, std::uint64_t) {}
  class Run {
   public:
    // A well-formed command: nothing, or its warnings.
    template <std::size_t kRow>
    void OnRow(const Command& command) {
      if constexpr (kStrict) listing_.template Warn<kRow>(command);
    }
    // A malformed command of the row `kRow`, or of no row.
    template <std::size_t kRow>
    void OnMalformed(const Command& command);
    void OnUnknown(const Command& command);

   private:
    friend class BasicCheck;
    explicit Run(BasicCheck& listing) : listing_(listing) {}
    BasicCheck& listing_;
  };
  Run OnLine(std::uint64_t) { return Run(*this); }
  void OnCommand(const Command& command) {
    if (kStrict || command.malformed()) WriteAnyCommand(*this, command);
  }
  // A damaged SAUCE record, and the count of faults.
  void OnEnd(const Summary& summary);

  // For a crew: a copy that writes to `out`.
  BasicCheck Fork(Sink& out) const requires(!kStrict) {
    BasicCheck copy = *this;
    copy.out_ = &out;
    return copy;
  }
  Sink& output() const requires(!kStrict) { return *out_; }

  // The most the line of a malformed command of the row `row` takes, and
  // of a command of no row, the file's name apart.
  static std::size_t MostRecord(std::size_t row);
  static std::size_t MostUnknown();

 private:
  // The warnings of a well-formed command, checked where it is read; each
  // is written out of the way of that reading.
  template <std::size_t kRow>
  void Warn(const Command& command);
  [[gnu::noinline]] void WriteWarning(std::string_view name, const reading::Position& at,
                                      const std::string& reason);
  // Starts the line of the check in line_: FILE:LINE:COLUMN: WHAT: ...
  std::string& LineStart(const reading::Position& at, std::string_view what);
  // ... and writes it, about the byte at `at`.
  void Emit(const reading::Position& at);

  Sink* out_;
  std::string start_;  // the file's name and a colon
  std::string line_;   // the line being written, kept for its room
  Choices choices_;
  Carets* carets_ = nullptr;  // while a script is read with carets
  std::uint64_t faults_ = 0;
  std::uint64_t warnings_ = 0;
  strict::State state_;
};

using CheckListing = BasicCheck<false>;
using StrictListing = BasicCheck<true>;

}  // namespace ripdump
