// Runs the converter over a script held in memory.
#pragma once

#include <string>
#include <string_view>

#include "decode/memory_streams.h"
#include "decode/scanner.h"
#include "translate/translators.h"

namespace vscr::testing {

struct Conversion {
  std::string listing;  // the records, without the heading the driver writes
  ScanEnd end;
};

// Hands out its bytes one at a time, then fails instead of ending.
class FailingReader : public CopyingReader {
 public:
  explicit FailingReader(std::string_view data) : data_(data) {}

 protected:
  long Read(char* buf, std::size_t) override {
    if (data_.empty()) return -1;
    buf[0] = data_[0];
    data_.remove_prefix(1);
    return 1;
  }

 private:
  std::string_view data_;
};

struct Run {
  ScanEnd end;
  bool written;  // the whole listing reached the writer
};

// Converts what `in` yields into `out`.
inline Run RunScan(ByteReader& in, ByteWriter& out,
                   const CommandTable& commands = SupportedCommands()) {
  Source src(in);
  Sink dst(out);
  const ScanEnd end = ScanScript(src, dst, commands);
  return {end, dst.Flush()};
}

inline Conversion ConvertWith(std::string_view script, const CommandTable& commands,
                              std::size_t block = kReadBlock) {
  MemoryReader in(script, block);
  StringWriter out;
  const ScanEnd end = RunScan(in, out, commands).end;
  return {out.text, end};
}

inline std::string Convert(std::string_view script, std::size_t block = kReadBlock) {
  return ConvertWith(script, SupportedCommands(), block).listing;
}

// What `write(dst)` writes as one record.
template <class Write>
std::string Written(Write write) {
  StringWriter out;
  Sink sink(out);
  {
    Writer dst(sink);
    const RecordScope record(dst);
    write(dst);
  }
  sink.Flush();
  return out.text;
}

}  // namespace vscr::testing
