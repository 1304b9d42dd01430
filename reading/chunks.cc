#include "reading/chunks.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>

#include "io/overlap.h"

namespace reading {
namespace {

// The LF bytes among the `n` at `b`, counted in byte-wide counters that
// the compiler keeps in vector registers, 16 bytes a step: a plain count
// takes about three times as long, here on the thread that cuts the
// script while the crew reads it.
std::uint64_t CountLines(const char* b, std::size_t n) {
  constexpr std::size_t kLanes = 16;
  constexpr std::size_t kSteps = 255;  // before a byte-wide counter could overflow
  std::uint64_t count = 0;
  while (n >= kLanes) {
    unsigned char lanes[kLanes] = {};
    const std::size_t steps = std::min(n / kLanes, kSteps);
    for (std::size_t s = 0; s < steps; ++s, b += kLanes) {
      for (std::size_t k = 0; k < kLanes; ++k)
        lanes[k] = static_cast<unsigned char>(lanes[k] + (b[k] == '\n'));
    }
    for (unsigned char lane : lanes) count += lane;
    n -= steps * kLanes;
  }
  for (; n > 0; --n) count += *b++ == '\n' ? 1u : 0u;
  return count;
}

// Lines are counted from the script's start in every piece.
void Add(Summary& total, const Summary& part) {
  total.commands += part.commands;
  total.malformed += part.malformed;
  total.lines = std::max(total.lines, part.lines);
}

// Cuts the script into pieces.
class Cutter {
 public:
  enum class Cut : std::uint8_t {
    kPiece,      // a piece
    kEnd,        // the script has ended (or could not be read on)
    kNoLineEnd,  // no line end to cut at in a whole piece: the rest is one
  };

  explicit Cutter(Source& src) : src_(src), in_(src) {}

  // Fills `buffer` (kPieceSize and kReadSlack bytes) with the next piece.
  Cut Next(char* buffer, Piece& piece) {
    std::memcpy(buffer, held_, held_size_);
    std::size_t size = held_size_;
    while (size < kPieceSize && !ended_) {
      const std::string_view ready = in_.Buffered();
      if (ready.empty()) {
        ended_ = !in_.Refill();
        continue;
      }
      const std::size_t n = std::min(ready.size(), kPieceSize - size);
      std::memcpy(buffer + size, ready.data(), n);
      in_.Consume(n);
      size += n;
      read_ += n;
    }
    if (size == 0) return Cut::kEnd;
    std::size_t cut = size;  // at the end of the script, all of it
    if (!ended_) {
      cut = LastCut(buffer, size);
      if (cut == 0) {
        std::memcpy(held_, buffer, size);
        held_size_ = size;
        return Cut::kNoLineEnd;
      }
    }
    piece = {buffer, cut, next_};
    next_.offset += cut;
    next_.line += CountLines(buffer, cut);
    held_size_ = size - cut;
    std::memcpy(held_, buffer + cut, held_size_);
    return Cut::kPiece;
  }

  // Bytes taken from the script so far.
  std::uint64_t read() const { return read_; }
  // Where the bytes not yet given in a piece start.
  Origin next() const { return next_; }

  // What is left of the script: the bytes held, then the rest.
  class Rest final : public io::ByteReader {
   public:
    explicit Rest(Cutter& cutter) : cutter_(cutter) {}
    io::InputBlock Next() override {
      Cutter& c = cutter_;
      std::size_t n = 0;
      if (given_ < c.held_size_) {
        n = std::min(c.held_size_ - given_, kReadBlock);
        std::memcpy(block_, c.held_ + given_, n);
        given_ += n;
      } else {
        while (!c.ended_ && c.in_.Buffered().empty()) c.ended_ = !c.in_.Refill();
        const std::string_view ready = c.in_.Buffered();
        n = std::min(ready.size(), kReadBlock);
        std::memcpy(block_, ready.data(), n);
        c.in_.Consume(n);
      }
      return {block_, n == 0 && c.src_.error() ? -1 : static_cast<long>(n)};
    }

   private:
    Cutter& cutter_;
    std::size_t given_ = 0;
    char block_[kReadBlock + kReadSlack];
  };

 private:
  // Just past the last line end in the bytes that nothing joins to the
  // next line, or 0. The byte before a piece is an LF, no backslash.
  static std::size_t LastCut(const char* b, std::size_t size) {
    for (std::size_t i = size; i-- > 0;) {
      if (b[i] != '\n') continue;
      const char before = i >= 1 ? b[i - 1] : '\n';
      const char before_that = i >= 2 ? b[i - 2] : '\n';
      if (before != '\\' && !(before == '\r' && before_that == '\\')) return i + 1;
    }
    return 0;
  }

  Source& src_;
  Reader in_;
  bool ended_ = false;
  std::uint64_t read_ = 0;
  Origin next_;
  std::size_t held_size_ = 0;  // bytes read but not yet given in a piece
  char held_[kPieceSize];
};

// The threads that read pieces, each writing into buffers of its own until
// its piece is the first in flight, when it writes out what it has in them
// and goes on writing straight to the output: the output is then in the
// order of the pieces, and no other thread copies it.
class Crew {
 public:
  Crew(unsigned size, const PieceReading& read, Sink& dst)
      : size_(std::min(size, kMostCrew)), read_(read), dst_(dst) {}
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;
  ~Crew() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (unsigned i = 0; i < started_; ++i) threads_[i].join();
  }

  // Takes the memory and starts the threads; false, with neither, when
  // either cannot be had.
  bool Start() {
    blocks_ = size_ + 2;
    if (!inputs_.Allocate(kSlots, kPieceSize + kReadSlack) ||
        !outputs_.Allocate(blocks_, io::kWriteBuffer))
      return false;
    for (unsigned i = 0; i < blocks_; ++i) free_[i] = outputs_[i];
    free_count_ = blocks_;
    for (; started_ < size_; ++started_) {
      try {
        threads_[started_] = std::thread([this] { Member(); });
      } catch (const std::system_error&) {
        break;
      } catch (const std::bad_alloc&) {
        break;
      }
    }
    return started_ > 0;
  }

  // Cuts the rest of the script into pieces for the crew, and returns,
  // once they are all written out, how the script ended.
  Cutter::Cut Run(Cutter& cutter, Summary& total) {
    Cutter::Cut cut = Cutter::Cut::kPiece;
    while (cut == Cutter::Cut::kPiece) {
      std::uint64_t next = 0;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return submitted_ - first_ < kSlots; });
        next = submitted_;
      }
      // The slot is this thread's alone until it is counted as submitted.
      Job& job = jobs_[next % kSlots];
      cut = cutter.Next(inputs_[next % kSlots], job.piece);
      if (cut != Cutter::Cut::kPiece) break;
      job.pushed = job.popped = 0;
      {
        const std::lock_guard lock(mutex_);
        ++submitted_;
      }
      changed_.notify_all();
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return first_ == submitted_; });
    Add(total, read_so_far_);
    return cut;
  }

 private:
  static constexpr unsigned kSlots = kMostCrew + 2;  // pieces in flight
  static constexpr unsigned kMostBlocks = kMostCrew + 2;
  // A buffer kept for the first piece in flight to start in: the others
  // take one only while more are free.
  static constexpr unsigned kKept = 1;

  struct Handed {
    char* block;
    std::size_t size;
  };
  struct Job {
    Piece piece{nullptr, 0, {}};
    Handed out[kMostBlocks] = {};  // given, not yet written out
    unsigned pushed = 0;
    unsigned popped = 0;
  };

  // What one piece gives: in the crew's buffers while the piece waits its
  // turn, then straight to the output.
  class PieceWriter final : public io::ByteWriter {
   public:
    PieceWriter(Crew& crew, std::uint64_t index) : crew_(crew), index_(index) {}
    char* Start() override { return current_ = crew_.TakeBlock(index_, true); }
    char* Hand(char* buffer, std::size_t n, std::size_t keep) override {
      char* next = crew_.TakeBlock(index_, false);
      if (next == nullptr) {  // the first piece in flight
        crew_.WriteOut(index_);
        crew_.dst_.Write({buffer, n});
        std::memmove(buffer, buffer + n, keep);
        return buffer;
      }
      std::memcpy(next, buffer + n, keep);
      crew_.Push(index_, buffer, n);
      return current_ = next;
    }
    bool Finish() override {
      crew_.GiveBack(current_);
      current_ = nullptr;
      return true;
    }

   private:
    Crew& crew_;
    std::uint64_t index_;
    char* current_ = nullptr;
  };

  void Member() {
    for (;;) {
      std::uint64_t index = 0;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stop_ || taken_ != submitted_; });
        if (taken_ == submitted_) return;  // stopped, and nothing left
        index = taken_++;
      }
      const Job& job = jobs_[index % kSlots];
      PieceWriter writer(*this, index);
      Summary summary;
      {
        Sink sink(writer);
        summary = read_(job.piece, sink);
        sink.Flush();
      }
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return index == first_; });
      }
      WriteOut(index);
      {
        const std::lock_guard lock(mutex_);
        Add(read_so_far_, summary);
        ++first_;
      }
      changed_.notify_all();
    }
  }

  // A buffer for the piece `index` to write into, waiting for one if need
  // be; or nullptr once the piece is the first in flight, unless it is to
  // `start` in it.
  char* TakeBlock(std::uint64_t index, bool start) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
      return free_count_ > kKept || (index == first_ && (!start || free_count_ > 0));
    });
    if (index == first_ && !start) return nullptr;
    return free_[--free_count_];
  }
  void GiveBack(char* block) {
    {
      const std::lock_guard lock(mutex_);
      free_[free_count_++] = block;
    }
    changed_.notify_all();
  }
  void Push(std::uint64_t index, char* block, std::size_t n) {
    const std::lock_guard lock(mutex_);
    Job& job = jobs_[index % kSlots];
    job.out[job.pushed++ % kMostBlocks] = {block, n};
  }
  // Writes out what the piece `index`, the first in flight, has in
  // buffers. (Only its own thread touches its buffers, and the output.)
  void WriteOut(std::uint64_t index) {
    Job& job = jobs_[index % kSlots];
    for (;;) {
      Handed handed{nullptr, 0};
      {
        const std::lock_guard lock(mutex_);
        if (job.popped == job.pushed) return;
        handed = job.out[job.popped++ % kMostBlocks];
      }
      dst_.Write({handed.block, handed.size});
      GiveBack(handed.block);
    }
  }

  const unsigned size_;
  const PieceReading& read_;
  Sink& dst_;
  unsigned started_ = 0;
  std::thread threads_[kMostCrew];
  io::Buffers inputs_;   // one piece for each slot
  io::Buffers outputs_;  // what pieces give while they wait their turn
  unsigned blocks_ = 0;
  char* free_[kMostBlocks] = {};
  unsigned free_count_ = 0;
  Job jobs_[kSlots];
  // Pieces counted from the start: submitted to the crew, taken by a
  // member, and written out; the first in flight is `first_`.
  std::uint64_t submitted_ = 0;
  std::uint64_t taken_ = 0;
  std::uint64_t first_ = 0;
  Summary read_so_far_;  // of the pieces written out
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace

Summary ReadInPieces(Source& src, Sink& dst, unsigned crew, const PieceReading& read,
                     const PlainReading& plain) {
  Summary total;
  const auto cutter = std::make_unique<Cutter>(src);
  io::Buffers own(1, kPieceSize + kReadSlack);
  Cutter::Cut cut = Cutter::Cut::kPiece;
  for (;;) {
    Piece piece{nullptr, 0, {}};
    cut = cutter->Next(own[0], piece);
    if (cut != Cutter::Cut::kPiece) break;
    Add(total, read(piece, dst));
    if (crew > 0 && cutter->read() >= kCrewAfter) {
      Crew team(crew, read, dst);
      if (team.Start()) {
        cut = team.Run(*cutter, total);
        break;
      }
      crew = 0;  // no crew to be had: the pieces are read here
    }
  }
  if (cut == Cutter::Cut::kNoLineEnd) {
    const auto rest = std::make_unique<Cutter::Rest>(*cutter);
    Source rest_source(*rest);
    Add(total, plain(rest_source, cutter->next()));
  }
  return total;
}

}  // namespace reading
