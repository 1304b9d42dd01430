// The listing for people: one line per command, as `grep -n` would show
// it, with the command's name and its parameters in plain words: points as
// [x,y], colours, patterns, fonts and modes by name, flags spelled out,
// texts quoted. A malformed command shows what was read and why it is
// malformed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ripdump/command.h"
#include "ripdump/output.h"

namespace ripdump {

class TextListing final : public Listing {
 public:
  explicit TextListing(FileLabel file);
  Summary Read(Source& src, Sink& out, unsigned crew) override;

  // The writing of commands that stand on one line, which starts each
  // record alike: the line's number is written out once.
  class Batch {
   public:
    // A well-formed command of the row `kRow`, laid out as that row's
    // presentation says, unrolled when compiling.
    template <std::size_t kRow>
    void WriteRow(const Command& command, Writer& out) const;
    // A malformed command of the row `kRow`: what was read, and the fault.
    template <std::size_t kRow>
    void WriteMalformed(const Command& command, Writer& out) const;
    // A command of no row.
    void WriteUnknown(const Command& command, Writer& out) const;

   private:
    friend class TextListing;
    explicit Batch(const TextListing& listing) : listing_(listing) {}
    void WriteStart(Writer& out) const;

    const TextListing& listing_;
  };
  Batch Begin(std::uint64_t line) {
    if (line != line_number_ || line_text_.size == 0) [[unlikely]]
      StartLine(line);
    return Batch(*this);
  }
  void End(const Batch&) {}

  // Any command, in a record of its own.
  void Write(const Command& command, Sink& out);

  // The most the record of a command of the row `row` takes, well-formed
  // or malformed, text copied from the script apart; and of a command of
  // no row. Each record is checked against its bound when compiling.
  static std::size_t MostRecord(std::size_t row, bool malformed);
  static std::size_t MostUnknown();

 private:
  void StartLine(std::uint64_t line);

  std::string start_;  // the file's name and a colon, when it is shown
  Decimal line_counter_;
  std::uint64_t line_number_ = 0;
  Padded<32> line_text_{};  // of line_number_; none yet
};

}  // namespace ripdump
