// JSON Lines: one object per command, on a line of its own, keys in a fixed
// order, written byte for byte as Python's json.dumps(obj,
// ensure_ascii=False) writes them, so that one script always lists to the
// same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ripdump/command.h"
#include "ripdump/output.h"

namespace ripdump {

class JsonListing final : public Listing {
 public:
  explicit JsonListing(FileLabel file);
  Summary Read(Source& src, Sink& out, unsigned crew) override;

  // The writing of commands that stand on one line, with the counter of
  // offsets at hand.
  class Batch {
   public:
    // A well-formed command of the row `kRow`, written as that row's
    // constant texts and kinds say, unrolled when compiling.
    template <std::size_t kRow>
    void WriteRow(const Command& command, Writer& out);
    // A malformed command of the row `kRow`: what was read, and the fault.
    template <std::size_t kRow>
    void WriteMalformed(const Command& command, Writer& out);
    // A command of no row.
    void WriteUnknown(const Command& command, Writer& out);

   private:
    friend class JsonListing;
    void WriteStart(const Command& command, Writer& out);

    std::string_view start_;  // `{"file": "NAME", "offset": ` when the name is shown
    Decimal offset_;
    Padded<32> line_;  // `, "line": ` and the line's number
  };
  Batch Begin(std::uint64_t line);
  void End(const Batch& batch) { offset_ = batch.offset_; }

  // Any command, in a record of its own.
  void Write(const Command& command, Sink& out);

  // The most the record of a command of the row `row` takes, well-formed
  // or malformed, text copied from the script apart; and of a command of
  // no row. Each record is checked against its bound when compiling.
  static std::size_t MostRecord(std::size_t row, bool malformed);
  static std::size_t MostUnknown();

 private:
  std::string start_;
  Decimal offset_;
  Decimal line_counter_;
  std::uint64_t line_number_ = 0;
  Padded<32> line_text_{};  // of line_number_; none yet
};

}  // namespace ripdump
