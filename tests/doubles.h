// Test doubles of the one block interface: input that arrives in pieces
// and fails where it is told to, output that fills up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "io/stream.h"

namespace testing_doubles {

// `data` in reads of at most `chunk` bytes; after `fail_after` bytes, a
// read error, then (with `fails_once`) the end of input, as a stream can
// report after an error.
class ScriptInput : public io::BlockInput {
 public:
  explicit ScriptInput(std::string_view data, std::size_t chunk = io::kReadBlock,
                       std::size_t fail_after = SIZE_MAX, bool fails_once = false)
      : data_(data), chunk_(chunk), fail_after_(fail_after), fails_once_(fails_once) {}
  long Read(char* buf, std::size_t cap) override {
    if (given_ >= fail_after_ || given_ == data_.size()) {
      if (given_ < fail_after_) return 0;
      if (fails_once_ && failed_++ > 0) return 0;
      return -1;
    }
    const std::size_t n = std::min({cap, chunk_, data_.size() - given_, fail_after_ - given_});
    std::memcpy(buf, data_.data() + given_, n);
    given_ += n;
    return static_cast<long>(n);
  }

 private:
  std::string_view data_;
  std::size_t chunk_;
  std::size_t fail_after_;
  bool fails_once_;
  std::size_t given_ = 0;
  int failed_ = 0;
};

// Bytes one at a time, then a read error instead of the end.
inline ScriptInput FailingInput(std::string_view data) { return ScriptInput(data, 1, data.size()); }

// Collects what is written, and the size of each write; takes `room`
// bytes, then fails, as a disk does when it fills.
class ListingOutput : public io::BlockOutput {
 public:
  explicit ListingOutput(std::size_t room = SIZE_MAX) : room_(room) {}
  bool Write(const char* data, std::size_t n) override {
    if (n > room_) return false;
    room_ -= n;
    text.append(data, n);
    sizes.push_back(n);
    return true;
  }
  std::string text;
  std::vector<std::size_t> sizes;

 private:
  std::size_t room_;
};

}  // namespace testing_doubles
