/*
 * Refills and drains the block buffers behind the cursors; once input has ended or failed, the
 * reader is not asked again.
 */
#include "io/stream.h"

namespace io {

Source::Span Source::Refill() {
  if (eof_ || error_) return {kNothing, kNothing};
  const InputBlock block = in_.Next();
  if (block.size <= 0) {
    (block.size == 0 ? eof_ : error_) = true;
    return {kNothing, kNothing};
  }
  char* end = block.data + block.size;
  std::memset(end, 0, kReadSlack);
  return {block.data, end};
}

char* Sink::Drain(char* pos) {
  const auto used = static_cast<std::size_t>(pos - buf_);
  // With 300 KiB buffered, 256 KiB are handed over and 44 KiB start the next buffer; Flush()
  // repeats this until nothing is left.
  const std::size_t n = std::min(used, kWriteBlock);
  buf_ = out_.Hand(buf_, n, used - n);
  return buf_ + (used - n);
}

void Sink::Write(std::string_view s) {
  Writer dst(*this);
  dst.WriteText(s);
}

bool Sink::Flush() {
  while (pos_ != buf_) pos_ = Drain(pos_);
  return out_.Finish();
}

}  // namespace io
