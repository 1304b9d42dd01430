// JSON Lines: one object per command, on a line of its own, keys in a fixed
// order, written byte for byte as Python's json.dumps(obj,
// ensure_ascii=False) writes them, so that one script always lists to the
// same bytes; a SAUCE record at the end is one object more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ripdump/listing.h"
#include "ripdump/output.h"

namespace ripdump {

class JsonListing final : public Listing {
 public:
  JsonListing(FileLabel file, Sink& out, const Choices& choices = {});
  Summary Read(Source& src, unsigned crew) override;

  // The reading's events. Raw text is not listed.
  void OnText(std::string_view, std::uint64_t) {}
  // The writing of commands that stand on one line, with the counter of
  // offsets and a cursor over the listing at hand.
  class Run {
   public:
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // A well-formed command of the row `kRow`, written as that row's
    // constant texts and kinds say, unrolled when compiling.
    template <std::size_t kRow>
    void OnRow(const Command& command);
    // A malformed command of the row `kRow`: what was read, and the fault.
    template <std::size_t kRow>
    void OnMalformed(const Command& command);
    // A command of no row.
    void OnUnknown(const Command& command);

   private:
    friend class JsonListing;
    // (Only the cursor is kept here, so that nothing takes the address of
    // this: the cursor then stays in registers.)
    explicit Run(JsonListing& listing) : listing_(listing), out_(*listing.out_) {}
    void WriteStart(const Command& command);

    JsonListing& listing_;
    Writer out_;
  };
  Run OnLine(std::uint64_t line) {
    line_.MoveTo(line);
    return Run(*this);
  }
  // Any command, in a record of its own.
  void OnCommand(const Command& command) { WriteAnyCommand(*this, command); }
  // The SAUCE record, if any, as one object more.
  void OnEnd(const Summary& summary);

  // For a crew: a copy that writes to `out`.
  JsonListing Fork(Sink& out) const {
    JsonListing copy = *this;
    copy.out_ = &out;
    return copy;
  }
  Sink& output() const { return *out_; }

  // The most the record of a command of the row `row` takes, well-formed
  // or malformed, text copied from the script apart; and of a command of
  // no row. Each record is checked against its bound when compiling.
  static std::size_t MostRecord(std::size_t row, bool malformed);
  static std::size_t MostUnknown();

 private:
  Sink* out_;
  std::string start_;  // `{"file": "NAME", "offset": ` when the name is shown
  Decimal offset_;
  LineLabel<Pad<16>(", \"line\": "), Pad<16>("")> line_;
};

}  // namespace ripdump
