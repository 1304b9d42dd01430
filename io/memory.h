// Input held in memory and output collected in memory: what the tests and
// the fuzzers run the programs' conversions over.
#pragma once

#include <string>
#include <string_view>

#include "io/stream.h"

namespace io {

// Hands out its bytes in blocks of at most `block` bytes, to show that
// what is made of them does not depend on where a block ends.
class MemoryInput : public BlockInput {
 public:
  explicit MemoryInput(std::string_view data, std::size_t block = kReadBlock)
      : data_(data), block_(block == 0 ? 1 : block), size_(data.size()) {}
  long Read(char* buf, std::size_t cap) override;
  long long Size() const override { return static_cast<long long>(size_); }

 private:
  std::string_view data_;
  std::size_t block_;
  std::size_t size_;
};

class StringOutput : public BlockOutput {
 public:
  bool Write(const char* data, std::size_t n) override {
    text.append(data, n);
    return true;
  }
  std::string text;
};

}  // namespace io
