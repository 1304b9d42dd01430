// Byte streams under the converter: `Source` hands the script out one byte
// at a time with one byte of push-back, `Sink` collects the listing. Both
// buffer in 64 KiB blocks over a small reader or writer interface, so the
// converter can run over a file, a string in memory or a test double alike.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vscr {

// What a read at end of input yields (and after a read error).
inline constexpr int kEndOfInput = -1;

// The producer under a `Source`: fills `buf` with up to `cap` bytes and
// returns how many, 0 at end of input, or a negative number on error.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  virtual long Read(char* buf, std::size_t cap) = 0;
};

// The consumer under a `Sink`: takes all `n` bytes, or returns false.
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual bool Write(const char* data, std::size_t n) = 0;
};

inline constexpr std::size_t kBlockSize = 64 * 1024;

class Source {
 public:
  explicit Source(ByteReader& in) : in_(in) {}
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // The next byte (0 to 255), or kEndOfInput. Once the input has ended or
  // failed, every further read yields kEndOfInput.
  int Get() {
    if (pos_ != end_) return static_cast<unsigned char>(*pos_++);
    return Refill();
  }

  // Returns the byte that the last Get() yielded, so that it is read again.
  // Only valid directly after a Get() that yielded a byte.
  void Unget() { --pos_; }

  // Consumes bytes up to and including the next `c`. Returns true when one
  // was found, false when the input ended or failed first.
  bool SkipPast(char c);

  // Bytes ready without a refill, and consuming them: for loops that scan
  // the buffer themselves. Consume(n) requires n <= Buffered().size().
  std::string_view Buffered() const {
    return {pos_, static_cast<std::size_t>(end_ - pos_)};
  }
  void Consume(std::size_t n) { pos_ += n; }
  // Refills an empty buffer; false at end of input or on error.
  bool Fill();

  bool eof() const { return eof_; }
  bool error() const { return error_; }

 private:
  int Refill();

  ByteReader& in_;
  const char* pos_ = buf_;
  const char* end_ = buf_;
  bool eof_ = false;
  bool error_ = false;
  char buf_[kBlockSize];
};

class Sink {
 public:
  explicit Sink(ByteWriter& out) : out_(out) {}
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  void Put(char c) {
    if (used_ == kBlockSize) Drain();
    buf_[used_++] = c;
  }
  void Write(std::string_view s) {
    if (s.size() > kBlockSize || s.size() > kBlockSize - used_) return WriteLong(s);
    std::memcpy(buf_ + used_, s.data(), s.size());
    used_ += s.size();
  }
  // Writes `v` in plain decimal.
  void Number(int v);

  // Hands everything buffered to the writer. Returns false when any write,
  // this one or an earlier one, has failed: the listing is then incomplete.
  bool Flush();
  bool failed() const { return failed_; }

 private:
  void Drain();
  void WriteLong(std::string_view s);

  ByteWriter& out_;
  std::size_t used_ = 0;
  bool failed_ = false;
  char buf_[kBlockSize];
};

// A script held in memory, handed out in blocks of at most `block` bytes
// (to show that the listing does not depend on where a block ends).
class MemoryReader : public ByteReader {
 public:
  explicit MemoryReader(std::string_view data, std::size_t block = kBlockSize)
      : data_(data), block_(block == 0 ? 1 : block) {}
  long Read(char* buf, std::size_t cap) override;

 private:
  std::string_view data_;
  std::size_t block_;
};

// A listing collected in memory.
class StringWriter : public ByteWriter {
 public:
  bool Write(const char* data, std::size_t n) override {
    text.append(data, n);
    return true;
  }
  std::string text;
};

}  // namespace vscr
