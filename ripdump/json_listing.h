// JSON Lines: one object per command, on a line of its own, keys in a fixed
// order, written byte for byte as Python's json.dumps(obj,
// ensure_ascii=False) writes them, so that one script always lists to the
// same bytes.
#pragma once

#include <array>
#include <string>

#include "ripdump/command.h"
#include "ripdump/output.h"

namespace ripdump {

class JsonListing final : public Listing {
 public:
  explicit JsonListing(FileLabel file);
  Summary Read(Source& src, Sink& out) override;

  // Any command, in a record of its own.
  void Write(const Command& command, Sink& out);
  // A well-formed command of the row `kRow`, written as that row's
  // constant texts and kinds say, unrolled when compiling.
  template <std::size_t kRow>
  void WriteRow(const Command& command, Writer& out);

 private:
  template <std::size_t kRow>
  void WriteRecord(const Command& command, Sink& out);
  // Any command: what was read, and the fault.
  void WriteAny(const Command& command, Sink& out);
  void WriteStart(const Command& command, Writer& out);

  using RowWriter = void (JsonListing::*)(const Command&, Sink&);
  static const std::array<RowWriter, kCommandCount> kRowWriters;

  std::string start_;  // `{"file": "NAME", "offset": ` when the name is shown
  Decimal offset_;
  Decimal line_;
};

}  // namespace ripdump
