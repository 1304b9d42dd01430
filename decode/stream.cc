/*
 * Refills the read buffer and drains the write buffer when the inline cursors run out of bytes or
 * room. Drain may set a new buf_, so its callers go on from the position it returns. A failed
 * write is remembered, and later blocks are dropped while the buffer keeps being emptied.
 */
#include "decode/stream.h"

namespace vscr {

Source::Span Source::Refill() {
  if (eof_ || error_) return {kNothing, kNothing};
  const ScriptBlock block = in_.Next();
  if (block.size <= 0) {
    (block.size == 0 ? eof_ : error_) = true;
    return {kNothing, kNothing};
  }
  char* end = block.data + block.size;
  std::memset(end, 0, kReadSlack);
  return {block.data, end};
}

const char* Reader::TakeAcrossBlocks(std::size_t n) {
  assert(n <= Source::kMaxTake);
  char* taken = source_.taken_;
  for (std::size_t i = 0; i < n; ++i) taken[i] = static_cast<char>(Get());
  return taken;
}

char* CopyingWriter::Hand(char* buffer, std::size_t n, std::size_t keep) {
  if (n != 0 && !failed_ && !Write(buffer, n)) failed_ = true;
  std::memmove(buffer, buffer + n, keep);
  return buffer;
}

char* Sink::Drain(char* pos) {
  const auto used = static_cast<std::size_t>(pos - buf_);
  // With 262,244 bytes buffered, 262,144 go out and the last 100 move to the front.
  const std::size_t n = std::min(used, kWriteBlock);
  buf_ = out_.Hand(buf_, n, used - n);
  return buf_ + (used - n);
}

void Sink::Write(std::string_view s) {
  Writer dst(*this);
  dst.WriteText(s);
}

// Loops because one Drain hands over at most one block.
bool Sink::Flush() {
  while (pos_ != buf_) pos_ = Drain(pos_);
  return out_.Finish();
}

void Writer::WriteText(std::string_view s) {
  // In pieces of half a record's room, so that the record keeps room for
  // what it writes after the text.
  constexpr std::size_t kPiece = kRecordRoom / 2;
  for (;;) {
    if (pos_ >= sink_.buf_ + kWriteBlock) pos_ = sink_.Drain(pos_);
    const std::size_t n = std::min(s.size(), kPiece);
    std::memcpy(pos_, s.data(), n);
    pos_ += n;
    s.remove_prefix(n);
    if (s.empty()) break;
  }
  MakeRoom();
}

}  // namespace vscr
