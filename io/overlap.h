// Input read ahead and output written behind, each by a thread of its own,
// while the program works between them. Both start as plain readers and
// writers and take a thread only once the input has shown itself large
// enough to gain (a thread costs more than it saves on the few hundred
// kilobytes of a typical script), and only where the process may run on
// more than one processor. Blocks are handed over whole: nothing is
// synchronised byte by byte, and the program never knows.
//
// Each takes the memory of its first slot when it is made, which the plain
// reader or writer works in alone: a program makes both before it opens
// what it writes, so that a process short of memory stops before it has
// touched it. The other slots are taken only when the thread starts;
// without them, or without the thread, the work goes on plainly.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

#include "io/stream.h"

namespace io {

// Memory on the heap for `count` buffers of `size` bytes, each aligned to
// a cache line. Pages that are never touched are never brought into memory.
class Buffers {
 public:
  Buffers() = default;
  // Throws std::bad_alloc when the memory cannot be had.
  Buffers(std::size_t count, std::size_t size);
  // The same, returning false in place of the exception.
  bool Allocate(std::size_t count, std::size_t size);
  char* operator[](std::size_t i) const { return base_ + i * stride_; }

 private:
  std::size_t stride_ = 0;
  std::unique_ptr<char[]> bytes_;
  char* base_ = nullptr;
};

class ReadAhead final : public ByteReader {
 public:
  // The thread starts once this much has been read.
  static constexpr std::size_t kThreadAfter = 1 << 20;
  // Read here, a block is kReadBlock, which stays in the processor's
  // cache; read by the thread, it is larger, for fewer hand-overs.
  static constexpr std::size_t kBlock = 256 * 1024;
  static constexpr unsigned kSlots = 4;

  // Throws std::bad_alloc when its first slot cannot be had.
  ReadAhead(BlockInput& file, bool may_use_thread);
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  ~ReadAhead() override;

  InputBlock Next() override;
  long long Size() const override { return file_.Size(); }
  // Whether a thread was started to read ahead.
  bool used_thread() const { return used_thread_; }

 private:
  // Takes the other slots and starts the thread; false, with neither, when
  // either cannot be had.
  bool Overlap();
  void Run();

  BlockInput& file_;
  bool may_use_thread_;
  std::size_t read_ = 0;  // bytes read before the thread starts
  bool holding_ = false;  // a slot is lent out
  bool used_thread_ = false;
  Buffers first_;  // slot 0
  Buffers rest_;   // the other slots, once the thread starts
  char* slots_[kSlots] = {};
  long sizes_[kSlots] = {};
  // Slots filled, and slots given back, counted from the start. The
  // program holds slot `released_ % kSlots`; the thread may fill a slot
  // while `filled_ - released_ < kSlots`.
  unsigned filled_ = 0;
  unsigned released_ = 0;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
};

class WriteBehind final : public ByteWriter {
 public:
  // The thread starts once this much has been handed over.
  static constexpr std::size_t kThreadAfter = 2 << 20;
  static constexpr unsigned kSlots = 4;

  // Throws std::bad_alloc when its first slot cannot be had.
  WriteBehind(BlockOutput& file, bool may_use_thread);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  ~WriteBehind() override;

  char* Start() override { return slots_[0]; }
  char* Hand(char* buffer, std::size_t n, std::size_t keep) override;
  bool Finish() override;
  // Whether a write has failed so far, in this thread or the writer's.
  bool failed() const { return failed_.load(std::memory_order_relaxed); }
  // Whether a thread was started to write behind.
  bool used_thread() const { return used_thread_; }

 private:
  // Takes the other slots and starts the thread; false, with neither, when
  // either cannot be had.
  bool Overlap();
  void WriteSlot(unsigned slot);
  void Run();

  BlockOutput& file_;
  bool may_use_thread_;
  std::size_t handed_bytes_ = 0;
  bool used_thread_ = false;
  Buffers first_;  // slot 0
  Buffers rest_;   // the other slots, once the thread starts
  char* slots_[kSlots] = {};
  std::size_t sizes_[kSlots] = {};
  // Slots handed over, and slots written, counted from the start. The sink
  // fills slot `handed_ % kSlots`.
  unsigned handed_ = 0;
  unsigned written_ = 0;
  bool done_ = false;
  std::atomic<bool> failed_ = false;  // after a failed write nothing more is written
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
};

}  // namespace io
