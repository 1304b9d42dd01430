#include "decode/stream.h"

#include <charconv>

namespace vscr {

Source::Span Source::Refill() {
  char* end = buf_;
  if (!eof_ && !error_) {
    const long n = in_.Read(buf_, kReadBlock);
    if (n > 0) {
      end += n;
    } else {
      (n == 0 ? eof_ : error_) = true;
    }
  }
  std::memset(end, 0, kSlack);
  return {buf_, end};
}

char* Sink::Drain(char* pos) {
  const auto used = static_cast<std::size_t>(pos - buf_);
  const std::size_t n = std::min(used, kWriteBlock);
  if (n != 0 && !failed_ && !out_.Write(buf_, n)) failed_ = true;
  std::memmove(buf_, buf_ + n, used - n);
  return buf_ + (used - n);
}

void Sink::Write(std::string_view s) {
  Writer dst(*this);
  for (std::size_t n; !s.empty(); s.remove_prefix(n)) {
    n = std::min(s.size(), kRoom);
    dst.Write(s.substr(0, n));
    dst.MakeRoom();
  }
}

bool Sink::Flush() {
  while (pos_ != buf_) pos_ = Drain(pos_);
  return !failed_;
}

char* Writer::WideNumber(char* pos, int v) {
  return std::to_chars(pos, pos + 11, v).ptr;  // "-2147483648" at the widest
}

long MemoryReader::Read(char* buf, std::size_t cap) {
  const std::size_t n = std::min({cap, block_, data_.size()});
  std::memcpy(buf, data_.data(), n);
  data_.remove_prefix(n);
  return static_cast<long>(n);
}

}  // namespace vscr
