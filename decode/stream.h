// Byte streams under the converter. `Source` holds the script's read buffer
// and `Sink` the listing's write buffer, each over a small reader or writer
// interface, so the converter runs over a file, a string in memory or a
// test double alike.
//
// Bytes are moved through cursors, `Reader` and `Writer`, made for the span
// of one command: a cursor keeps its position in locals, where the compiler
// can hold it in registers, and hands it back to its buffer when it goes out
// of scope. Only one cursor of each kind is alive at a time.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vscr {

// What a read at end of input yields (and every read after a read error).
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

// Reads take the script 64 KiB at a time. The listing is written in whole
// blocks of 256 KiB, the last one excepted: each write to a file costs the
// kernel a fixed amount besides the copy, and writes that start and end on
// a block boundary leave it no page written in two parts. With 64 KiB
// writes the kernel took about 40 % longer to write a listing, and writes
// of whatever had been buffered made the whole conversion a tenth slower.
inline constexpr std::size_t kReadBlock = 64 * 1024;
inline constexpr std::size_t kWriteBlock = 256 * 1024;

class Source {
 public:
  explicit Source(ByteReader& in) : in_(in) { std::memset(buf_, 0, kSlack); }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // The buffered bytes are always followed by this many zeros.
  static constexpr std::size_t kSlack = 16;

  // Set by the read that met the end of input, or that failed.
  bool eof() const { return eof_; }
  bool error() const { return error_; }

 private:
  friend class Reader;
  struct Span {
    const char* pos;
    const char* end;
  };
  // Reads the next block; an empty span at end of input or on error, and
  // for every call after that. Either way followed by kSlack zeros.
  Span Refill();

  ByteReader& in_;
  const char* pos_ = buf_;
  const char* end_ = buf_;
  bool eof_ = false;
  bool error_ = false;
  alignas(64) char buf_[kReadBlock + kSlack];  // aligned: the kernel copies into it faster
};

class Reader {
 public:
  explicit Reader(Source& source) : source_(source), pos_(source.pos_), end_(source.end_) {}
  ~Reader() {
    source_.pos_ = pos_;
    source_.end_ = end_;
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The next byte (0 to 255), or kEndOfInput.
  int Get() {
    if (pos_ == end_ && !Refill()) [[unlikely]] return kEndOfInput;
    return static_cast<unsigned char>(*pos_++);
  }

  // Consumes the next `n` bytes and returns where they are: in the read
  // buffer, or copied to `spare` (room for `n`) when they straddle a refill.
  // Bytes past the end of the input are given as 0xFF, which counts as a
  // digit, compares and is written exactly like the end-of-input marker.
  const char* Take(std::size_t n, char* spare) {
    if (static_cast<std::size_t>(end_ - pos_) >= n) [[likely]] {
      const char* taken = pos_;
      pos_ += n;
      return taken;
    }
    for (std::size_t i = 0; i < n; ++i) spare[i] = static_cast<char>(Get());
    return spare;
  }

  // Consumes `s` if the buffer holds it next, or after up to `gap` other
  // bytes, none of them its first character; when that character is found
  // within reach, the bytes before it are consumed whether or not `s`
  // follows. `s` holds no 0 byte, and gap plus its size is at most kSlack:
  // the zeros after the buffered bytes then stop the search, with no test
  // of where the buffer ends.
  bool TakeIfNear(std::string_view s, std::size_t gap) {
    assert(gap + s.size() <= Source::kSlack && s.find('\0') == std::string_view::npos);
    std::size_t skip = 0;
    while (pos_[skip] != s[0]) {
      if (++skip > gap) return false;
    }
    pos_ += skip;
    if (std::memcmp(pos_, s.data(), s.size()) != 0) return false;
    pos_ += s.size();
    return true;
  }

  // Consumes bytes up to and including the next `c`. Returns true when one
  // was found, false when the input ended or failed first.
  bool SkipPast(char c) {
    for (;;) {
      if (pos_ != end_) {
        if (*pos_ == c) {  // most commands follow one another directly
          ++pos_;
          return true;
        }
        if (const void* hit = std::memchr(pos_, c, static_cast<std::size_t>(end_ - pos_))) {
          pos_ = static_cast<const char*>(hit) + 1;
          return true;
        }
        pos_ = end_;
      }
      if (!Refill()) return false;
    }
  }

  // Bytes ready without a refill, and consuming them: for loops that scan
  // the buffer themselves. Consume(n) requires n <= Buffered().size().
  std::string_view Buffered() const { return {pos_, static_cast<std::size_t>(end_ - pos_)}; }
  void Consume(std::size_t n) { pos_ += n; }
  // Reads the next block; false at end of input or on error.
  bool Refill() {
    const Source::Span next = source_.Refill();
    pos_ = next.pos;
    end_ = next.end;
    return pos_ != end_;
  }

 private:
  Source& source_;
  const char* pos_;
  const char* end_;
};

class Sink {
 public:
  // What a writer may add between two calls of Writer::MakeRoom(): more
  // than any record of fixed layout, one line of a point list or one block
  // of copied text can take, counting the few bytes past its end that a
  // whole-word store also touches.
  static constexpr std::size_t kRoom = 1024;

  explicit Sink(ByteWriter& out) : out_(out) {}
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  void Write(std::string_view s);
  // Hands everything buffered to the writer. Returns false when any write,
  // this one or an earlier one, has failed: the listing is then incomplete.
  bool Flush();
  bool failed() const { return failed_; }

 private:
  friend class Writer;
  // Writes out one block of the buffer up to `pos`, or all of it if that is
  // less, moves what is left to the front and returns where it ends.
  char* Drain(char* pos);

  ByteWriter& out_;
  char* pos_ = buf_;
  bool failed_ = false;
  char buf_[kWriteBlock + kRoom];
};

// A short text kept in a fixed number of bytes, its size in the last one:
// a writer copies it whole, in one move of a size known when compiling,
// and then moves on by its size.
template <std::size_t kBytes>
struct PaddedText {
  static_assert(kBytes <= 256);
  char text[kBytes - 1];
  std::uint8_t size;

  constexpr std::string_view view() const { return {text, size}; }
};

template <std::size_t kBytes>
consteval PaddedText<kBytes> Padded(std::string_view s) {
  if (s.size() >= kBytes) throw "text too long to pad";
  PaddedText<kBytes> t{};
  std::copy(s.begin(), s.end(), t.text);
  t.size = static_cast<std::uint8_t>(s.size());
  return t;
}

// The decimal text of every number from kTabledMin to kTabledMax, the
// values a two-character field can take: nearly every number in a listing
// is one of these. With `kThen`, each text is followed by that character,
// and the two go out in one move.
using NumberText = PaddedText<8>;
inline constexpr int kTabledMin = -6771;  // two bytes of 0x80
inline constexpr int kTabledMax = 2664;   // two bytes of 0x7F

constexpr std::array<NumberText, kTabledMax - kTabledMin + 1> NumberTable(char then) {
  std::array<NumberText, kTabledMax - kTabledMin + 1> table{};
  for (int v = kTabledMin; v <= kTabledMax; ++v) {
    NumberText& n = table[static_cast<std::size_t>(v - kTabledMin)];
    int digits = 1;
    for (int rest = v < 0 ? -v : v; rest >= 10; rest /= 10) ++digits;
    n.size = static_cast<std::uint8_t>(digits + (v < 0));
    for (int i = n.size - 1, rest = v < 0 ? -v : v; i >= n.size - digits; --i, rest /= 10) {
      n.text[i] = static_cast<char>('0' + rest % 10);
    }
    if (v < 0) n.text[0] = '-';
    if (then != '\0') n.text[n.size++] = then;
  }
  return table;
}
template <char kThen = '\0'>
inline constexpr auto kNumberText = NumberTable(kThen);

// A text of at most 8 bytes held as one machine word, so that it is
// written with one store.
struct Word {
  std::uint64_t bits;
  std::size_t size;
};
constexpr Word Pack(std::string_view s) {
  if (s.size() > sizeof(std::uint64_t)) throw "text too long for a word";
  Word w{0, s.size()};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t at = std::endian::native == std::endian::little ? i : 7 - i;
    w.bits |= std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * at);
  }
  return w;
}

// Small writes do not test for room one by one: a writer starts with
// Sink::kRoom bytes of room, and code that writes a list or a text of any
// length calls MakeRoom() for each point or block. That keeps the test out
// of the per-field path.
class Writer {
 public:
  explicit Writer(Sink& sink) : sink_(sink), pos_(sink.pos_) { MakeRoom(); }
  ~Writer() { sink_.pos_ = pos_; }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Makes sure that the next Sink::kRoom bytes fit.
  void MakeRoom() {
    if (pos_ >= sink_.buf_ + kWriteBlock) [[unlikely]] pos_ = sink_.Drain(pos_);
  }

  void Put(char c) {
    *pos_++ = c;
    CheckRoom();
  }
  // Takes back the last byte written.
  void Unput() {
    assert(pos_ > sink_.buf_);
    --pos_;
  }
  // A text of at most Sink::kRoom bytes.
  void Write(std::string_view s) {
    std::memcpy(pos_, s.data(), s.size());
    pos_ += s.size();
    CheckRoom();
  }
  // Writes `v` in plain decimal.
  void Number(int v) {
    if (v >= kTabledMin && v <= kTabledMax) [[likely]] {
      TabledNumber(v);
    } else {
      pos_ = WideNumber(pos_, v);
      CheckRoom();
    }
  }
  // The same for a number known to be in kNumberText, without the test.
  void TabledNumber(int v) {
    assert(v >= kTabledMin && v <= kTabledMax);
    // Widened before the subtraction, so that it folds into the address.
    Write(kNumberText<>[static_cast<std::size_t>(std::ptrdiff_t{v} - kTabledMin)]);
  }
  void Write(Word w) {
    std::memcpy(pos_, &w.bits, sizeof w.bits);
    pos_ += w.size;
    CheckRoom();
  }
  template <std::size_t kBytes>
  void Write(const PaddedText<kBytes>& t) {
    if constexpr (kBytes == 8 && std::endian::native == std::endian::little) {
      // The size is the top byte of the word just copied: no second load.
      std::uint64_t word;
      std::memcpy(&word, &t, sizeof word);
      std::memcpy(pos_, &word, sizeof word);
      pos_ += word >> 56;
    } else {
      std::memcpy(pos_, &t, kBytes);
      pos_ += t.size;
    }
    CheckRoom();
  }

 private:
  void CheckRoom() const { assert(pos_ <= sink_.buf_ + sizeof sink_.buf_); }
  static char* WideNumber(char* pos, int v);

  Sink& sink_;
  char* pos_;
};

// A script held in memory, handed out in blocks of at most `block` bytes
// (to show that the listing does not depend on where a block ends).
class MemoryReader : public ByteReader {
 public:
  explicit MemoryReader(std::string_view data, std::size_t block = kReadBlock)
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
