#include "decode/stream.h"

#include <algorithm>
#include <charconv>

namespace vscr {

bool Source::Fill() {
  if (eof_ || error_) return false;
  const long n = in_.Read(buf_, sizeof buf_);
  if (n > 0) {
    pos_ = buf_;
    end_ = buf_ + n;
    return true;
  }
  (n == 0 ? eof_ : error_) = true;
  pos_ = end_ = buf_;
  return false;
}

int Source::Refill() {
  if (!Fill()) return kEndOfInput;
  return static_cast<unsigned char>(*pos_++);
}

bool Source::SkipPast(char c) {
  for (;;) {
    if (pos_ != end_) {
      const void* hit = std::memchr(pos_, c, static_cast<std::size_t>(end_ - pos_));
      if (hit != nullptr) {
        pos_ = static_cast<const char*>(hit) + 1;
        return true;
      }
      pos_ = end_;
    }
    if (!Fill()) return false;
  }
}

long MemoryReader::Read(char* buf, std::size_t cap) {
  const std::size_t n = std::min({cap, block_, data_.size()});
  std::memcpy(buf, data_.data(), n);
  data_.remove_prefix(n);
  return static_cast<long>(n);
}

namespace {

// The decimal text of every value a well-formed two-character field can
// take (0 to 1295): nearly every number in a listing is one of these.
struct SmallNumber {
  char text[4];
  unsigned char size;
};
constexpr int kSmallNumbers = 36 * 36;

constexpr auto kSmall = [] {
  struct Table { SmallNumber n[kSmallNumbers]; } t{};
  for (int v = 0; v < kSmallNumbers; ++v) {
    char digits[4];
    int size = 0;
    for (int rest = v;; rest /= 10) {
      digits[size++] = static_cast<char>('0' + rest % 10);
      if (rest < 10) break;
    }
    for (int i = 0; i < size; ++i) t.n[v].text[i] = digits[size - 1 - i];
    t.n[v].size = static_cast<unsigned char>(size);
  }
  return t;
}();

}  // namespace

void Sink::Number(int v) {
  constexpr std::size_t kWidest = 11;  // "-2147483648"
  if (kBlockSize - used_ < kWidest) Drain();
  if (v >= 0 && v < kSmallNumbers) {
    const SmallNumber& n = kSmall.n[v];
    std::memcpy(buf_ + used_, n.text, sizeof n.text);
    used_ += n.size;
    return;
  }
  used_ = static_cast<std::size_t>(std::to_chars(buf_ + used_, buf_ + kBlockSize, v).ptr - buf_);
}

void Sink::Drain() {
  if (used_ != 0 && !failed_ && !out_.Write(buf_, used_)) failed_ = true;
  used_ = 0;
}

void Sink::WriteLong(std::string_view s) {
  Drain();
  if (s.size() <= kBlockSize) {
    std::memcpy(buf_, s.data(), s.size());
    used_ = s.size();
  } else if (!failed_ && !out_.Write(s.data(), s.size())) {
    failed_ = true;
  }
}

bool Sink::Flush() {
  Drain();
  return !failed_;
}

}  // namespace vscr
