// Byte streams, knowing nothing of what they carry. Files, memory and test
// doubles move bytes through one interface, `BlockInput` and `BlockOutput`.
// A `Source` takes its input block by block from a `ByteReader`, and a
// `Sink` hands its output block by block to a `ByteWriter`: these lend
// whole buffers, so that a thread can fill or drain one while the program
// works on another (overlap.h), and the program never learns how the blocks
// are moved.
//
// Bytes are moved through cursors, `Reader` and `Writer`, made for the span
// of one command: a cursor keeps its position in locals, where the compiler
// can hold it in registers, and hands it back to its stream when it goes
// out of scope. Only one cursor of each kind is alive at a time. The rules
// of the buffers (where a block ends, how much room is left) are kept by
// the cursors; their callers never test for either.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string_view>

// For the helpers that work through a cursor handed to them: inlined, the
// cursor stays in registers; called, its address escapes, and it is
// reloaded after every byte stored, since a store of a byte may alias it.
#define IO_INLINE [[gnu::always_inline]] inline
// The same for a lambda, after its parameters.
#define IO_INLINE_LAMBDA __attribute__((always_inline))

namespace io {

// What a read at end of input yields (and every read after a read error).
inline constexpr int kEndOfInput = -1;

// Input is read 64 KiB at a time. Output is written in whole blocks of
// 256 KiB, the last one excepted: each write to a file costs the kernel a
// fixed amount besides the copy, and writes that start and end on a block
// boundary leave it no page written in two parts. With 64 KiB writes the
// kernel took about 40 % longer to write a listing, and writes of whatever
// had been buffered made the whole conversion a tenth slower.
inline constexpr std::size_t kReadBlock = 64 * 1024;
inline constexpr std::size_t kWriteBlock = 256 * 1024;

// The bytes a reader leaves free after each block it lends: the source
// fills them with zeros, so that a search for a byte that is not 0 stops
// at the end of the block without testing where it is.
inline constexpr std::size_t kReadSlack = 16;

// The most one record of the output may take, text copied from the input
// apart: such text is written in pieces that make their own room. Each
// record states its own bound, which must fit (`RecordScope`). An output
// buffer is a block, a record's room, and the few bytes past its end that
// a whole-word store also touches.
inline constexpr std::size_t kRecordRoom = 64 * 1024;
inline constexpr std::size_t kStoreSlack = 16;
inline constexpr std::size_t kWriteBuffer = kWriteBlock + kRecordRoom + kStoreSlack;

// The most a single Reader::Take() may ask for.
inline constexpr std::size_t kMaxTake = 32;

// What bytes are read from, block by block: a file, a pipe, memory.
class BlockInput {
 public:
  virtual ~BlockInput() = default;
  // Fills `buf` with up to `cap` bytes: how many, 0 at end of input, or a
  // negative number on error.
  virtual long Read(char* buf, std::size_t cap) = 0;
  // How many bytes it held from where it stood when it was opened, where
  // that is known (a regular file, memory), or kUnknownSize. A file may
  // still grow or shrink while it is read.
  virtual long long Size() const { return kUnknownSize; }
  static constexpr long long kUnknownSize = -1;
};

// What bytes are written to, block by block.
class BlockOutput {
 public:
  virtual ~BlockOutput() = default;
  // Writes all `n` bytes, or returns false.
  virtual bool Write(const char* data, std::size_t n) = 0;
};

// A block of input lent to the source: `size` bytes at `data`, followed by
// kReadSlack bytes it may overwrite. A size of 0 means the end of input, a
// negative one a read error.
struct InputBlock {
  char* data;
  long size;
};

// What a `Source` takes its blocks from (overlap.h: `ReadAhead`).
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  // The next block. The block lent before is given back.
  virtual InputBlock Next() = 0;
  // The size of what it reads, as BlockInput::Size() gives it.
  virtual long long Size() const { return BlockInput::kUnknownSize; }
};

// What a `Sink` hands its blocks to (overlap.h: `WriteBehind`). The sink
// fills buffers of kWriteBuffer bytes that the writer lends it.
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  // The first buffer to fill.
  virtual char* Start() = 0;
  // Writes the first `n` bytes of `buffer`, the one lent last, and lends
  // the buffer to fill next, holding at its start the `keep` bytes that
  // followed them.
  virtual char* Hand(char* buffer, std::size_t n, std::size_t keep) = 0;
  // Returns once everything handed over is written, or has failed: false
  // when any write failed, this run; the output is then incomplete.
  virtual bool Finish() = 0;
};

class Source {
 public:
  explicit Source(ByteReader& in) : in_(in) {}
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // Set by the read that met the end of input, or that failed.
  bool eof() const { return eof_; }
  bool error() const { return error_; }
  // The size of the whole input, where it is known (BlockInput::Size()).
  long long size() const { return in_.Size(); }

 private:
  friend class Reader;
  struct Span {
    const char* pos;
    const char* end;
  };
  // The next block; an empty span at end of input or on error, and for
  // every call after that. Either way followed by kReadSlack zeros.
  Span Refill();

  ByteReader& in_;
  const char* pos_ = kNothing;
  const char* end_ = kNothing;
  bool eof_ = false;
  bool error_ = false;
  char taken_[kMaxTake];  // a field that straddles two blocks, put together
  static constexpr char kNothing[kReadSlack] = {};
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
    if (pos_ == end_ && !Refill()) [[unlikely]] {
      return kEndOfInput;
    }
    return static_cast<unsigned char>(*pos_++);
  }

  // Consumes the next `kBytes` bytes and returns where they are, valid
  // until the next Take(). Bytes past the end of the input are given as
  // 0xFF, the low byte of kEndOfInput.
  template <std::size_t kBytes>
  const char* Take() {
    static_assert(kBytes <= kMaxTake, "more than a field's scratch room");
    return Take(kBytes);
  }
  // The same for `n` bytes, at most `kMax` of them.
  template <std::size_t kMax>
  const char* Take(std::size_t n) {
    static_assert(kMax <= kMaxTake, "more than a field's scratch room");
    assert(n <= kMax);
    return Take(n);
  }

  // Consumes `s` if the buffer holds it next, or after up to `gap` other
  // bytes, none of them its first character; when that character is found
  // within reach, the bytes before it are consumed whether or not `s`
  // follows. `s` holds no 0 byte, and gap plus its size is at most
  // kReadSlack: the zeros after the block then stop the search, with no
  // test of where the block ends.
  bool TakeIfNear(std::string_view s, std::size_t gap) {
    assert(gap + s.size() <= kReadSlack && s.find('\0') == std::string_view::npos);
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
  // the block themselves. Consume(n) requires n <= Buffered().size().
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
  // (Inline, like all that touches the position: the cursor then stays in
  // registers.)
  const char* Take(std::size_t n) {
    if (static_cast<std::size_t>(end_ - pos_) >= n) [[likely]] {
      const char* taken = pos_;
      pos_ += n;
      return taken;
    }
    return TakeAcrossBlocks(n);
  }
  const char* TakeAcrossBlocks(std::size_t n) {
    char* taken = source_.taken_;
    for (std::size_t i = 0; i < n; ++i) taken[i] = static_cast<char>(Get());
    return taken;
  }

  Source& source_;
  const char* pos_;
  const char* end_;
};

class Sink {
 public:
  explicit Sink(ByteWriter& out) : out_(out), buf_(out.Start()), pos_(buf_) {}
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // A text of any length, outside any record.
  void Write(std::string_view s);
  // Hands everything buffered to the writer and waits for it to be
  // written. Returns false when any write has failed: the output is then
  // incomplete.
  bool Flush();

 private:
  friend class Writer;
  // Hands one block of the buffer up to `pos`, or all of it if that is
  // less, to the writer, and returns where the bytes that followed it end
  // in the buffer to go on with.
  char* Drain(char* pos);

  ByteWriter& out_;
  char* buf_;
  char* pos_;
};

// Writes into the sink's buffer. Writes do not test for room one by one: a
// `RecordScope` makes room for a whole record first, and only texts of any
// length make room as they go.
class Writer {
 public:
  explicit Writer(Sink& sink) : sink_(sink), pos_(sink.pos_), block_end_(sink.buf_ + kWriteBlock) {}
  ~Writer() { sink_.pos_ = pos_; }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Put(char c) {
    *pos_++ = c;
    CheckRoom();
  }
  // A text short enough for a record's room.
  void Write(std::string_view s) {
    std::memcpy(pos_, s.data(), s.size());
    pos_ += s.size();
    CheckRoom();
  }
  // A text of any length, in pieces that each fit in half a record's room;
  // the record then has its whole room again.
  void WriteText(std::string_view s) {
    constexpr std::size_t kPiece = kRecordRoom / 2;
    for (;;) {
      if (pos_ >= block_end_) [[unlikely]]
        Drain();
      const std::size_t n = std::min(s.size(), kPiece);
      std::memcpy(pos_, s.data(), n);
      pos_ += n;
      s.remove_prefix(n);
      if (s.empty()) break;
    }
#ifndef NDEBUG
    MakeRoom(room_);
#else
    MakeRoom(0);
#endif
  }
  // Copies the `kBytes` bytes at `bytes` (at most kStoreSlack), in one move
  // of a size known when compiling, and keeps the first `kept` of them:
  // the rest is overwritten by what follows.
  template <std::size_t kBytes>
  void Store(const void* bytes, std::size_t kept) {
    static_assert(kBytes <= kStoreSlack);
    assert(kept <= kBytes);
    std::memcpy(pos_, bytes, kBytes);
    pos_ += kept;
    CheckRoom();
  }
  // Lets `fill` write at most `kMax` bytes (at most kStoreSlack) where the
  // writer stands; it returns where its bytes end.
  template <std::size_t kMax, class Fill>
  void WriteWith(Fill fill) {
    static_assert(kMax <= kStoreSlack);
    char* end = fill(pos_);
    assert(end >= pos_ && static_cast<std::size_t>(end - pos_) <= kMax);
    pos_ = end;
    CheckRoom();
  }

 private:
  template <std::size_t kMax>
  friend class RecordScope;
  // Makes sure that the next kRecordRoom bytes fit; a debug build checks
  // that the record writes at most `room` of them.
  void MakeRoom([[maybe_unused]] std::size_t room) {
    if (pos_ >= block_end_) [[unlikely]]
      Drain();
#ifndef NDEBUG
    room_ = room;
    record_end_ = pos_ + room;
#endif
  }
  void CheckRoom() const {
#ifndef NDEBUG
    assert(pos_ <= record_end_ && "a record wrote more than its room");
#endif
  }

  void Drain() {
    pos_ = sink_.Drain(pos_);
    block_end_ = sink_.buf_ + kWriteBlock;
  }

  Sink& sink_;
  char* pos_;
  char* block_end_;  // where the buffer's first block ends
#ifndef NDEBUG
  std::size_t room_ = kRecordRoom;  // the bound of the record being written
  char* record_end_ = pos_;         // no room until a record makes it
#endif
};

// The span of one record of at most `kMax` bytes, text copied from the
// input apart: makes its room, and in a debug build checks, after each
// write, that the record stayed inside its bound.
template <std::size_t kMax>
class RecordScope {
 public:
  static_assert(kMax <= kRecordRoom, "a record larger than the room a writer makes");
  explicit RecordScope(Writer& dst) { dst.MakeRoom(kMax); }
  RecordScope(const RecordScope&) = delete;
  RecordScope& operator=(const RecordScope&) = delete;
};

}  // namespace io
