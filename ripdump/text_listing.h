// The listing for people: one line per command, as `grep -n` would show
// it, with the command's name and its parameters in plain words: points as
// [x,y], colours, patterns, fonts and modes by name, flags spelled out,
// texts quoted. A malformed command shows what was read and why it is
// malformed. The colours follow the palette: an entry that the script has
// changed is shown as it stands. A SAUCE record ends the listing with a
// line of its own. The listing keeps the palette from command to command,
// and so is read alone, never by a crew.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ripdump/listing.h"
#include "ripdump/output.h"

namespace ripdump {

// The names of the sixteen entries of the palette in force.
using ColorNames = std::array<Padded<32>, 16>;

class TextListing final : public Listing {
 public:
  TextListing(FileLabel file, Sink& out, const Choices& choices = {});
  // Reads alone, whatever `crew` says.
  Summary Read(Source& src, unsigned crew) override;

  // The reading's events. Raw text is not listed.
  void OnText(std::string_view, std::uint64_t) {}
  // The writing of commands that stand on one line, which starts each
  // record alike: the line's number is written out once.
  class Run {
   public:
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // A well-formed command of the row `kRow`, laid out as that row's
    // presentation says, unrolled when compiling.
    template <std::size_t kRow>
    void OnRow(const Command& command);
    // A malformed command of the row `kRow`: what was read, and the fault.
    template <std::size_t kRow>
    void OnMalformed(const Command& command);
    // A command of no row.
    void OnUnknown(const Command& command);

   private:
    friend class TextListing;
    explicit Run(TextListing& listing) : listing_(listing), out_(*listing.out_) {}
    void WriteStart();

    TextListing& listing_;
    Writer out_;
  };
  Run OnLine(std::uint64_t line) {
    line_.MoveTo(line);
    return Run(*this);
  }
  // Any command, in a record of its own.
  void OnCommand(const Command& command) { WriteAnyCommand(*this, command); }
  // The SAUCE record, if any.
  void OnEnd(const Summary& summary);

  // The most the record of a command of the row `row` takes, well-formed
  // or malformed, text copied from the script apart; and of a command of
  // no row. Each record is checked against its bound when compiling.
  static std::size_t MostRecord(std::size_t row, bool malformed);
  static std::size_t MostUnknown();

 private:
  // What the palette commands do to the names of its entries.
  void SetEntry(std::uint64_t entry, std::uint64_t master);
  void ResetPalette();

  Sink* out_;
  std::string start_;  // the file's name and a colon, when it is shown
  LineLabel<Pad<16>(""), Pad<16>(": ")> line_;
  ColorNames colors_;
  bool palette_changed_ = false;
  std::string detail_;  // of a fault, kept for its room
};

}  // namespace ripdump
