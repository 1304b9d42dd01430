// A script held in memory and a listing collected in memory: what the tests
// and the fuzzer run the converter over.
#pragma once

#include <string>
#include <string_view>

#include "decode/stream.h"

namespace vscr {

// Hands out the script in blocks of at most `block` bytes, to show that
// the listing does not depend on where a block ends.
class MemoryReader : public CopyingReader {
 public:
  explicit MemoryReader(std::string_view data, std::size_t block = kReadBlock)
      : data_(data), block_(block == 0 ? 1 : block) {}

 protected:
  long Read(char* buf, std::size_t cap) override;

 private:
  std::string_view data_;
  std::size_t block_;
};

class StringWriter : public CopyingWriter {
 public:
  std::string text;

 protected:
  bool Write(const char* data, std::size_t n) override {
    text.append(data, n);
    return true;
  }
};

}  // namespace vscr
