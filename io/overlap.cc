#include "io/overlap.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace io {
namespace {

// Starts `thread` running `run`; false when the system has no thread to
// give, or no memory for one, and the work is then done without it.
template <class Run>
bool StartThread(std::thread& thread, Run run) {
  try {
    thread = std::thread(run);
    return true;
  } catch (const std::exception&) {  // std::system_error, std::bad_alloc
    return false;
  }
}

}  // namespace

bool Buffers::Allocate(std::size_t count, std::size_t size) {
  stride_ = (size + 63) / 64 * 64;
  bytes_.reset(new (std::nothrow) char[count * stride_ + 63]);
  if (bytes_ == nullptr) return false;
  const auto at = reinterpret_cast<std::uintptr_t>(bytes_.get());
  base_ = bytes_.get() + ((64 - at % 64) % 64);
  return true;
}

ReadAhead::ReadAhead(BlockInput& file, bool may_use_thread)
    : file_(file), may_use_thread_(may_use_thread) {}

ReadAhead::~ReadAhead() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool ReadAhead::StartThread() {
  if (!slots_.Allocate(kSlots, kBlock + kReadSlack)) return false;
  if (io::StartThread(thread_, [this] { Run(); })) return true;
  slots_.Release();
  return false;
}

InputBlock ReadAhead::Next() {
  if (!thread_.joinable()) {
    // Read here, into the reader's own block.
    const long size = file_.Read(block_, kReadBlock);
    if (size > 0) {
      read_ += static_cast<std::size_t>(size);
      if (may_use_thread_ && read_ >= kThreadAfter) may_use_thread_ = used_thread_ = StartThread();
    }
    return {block_, size};
  }
  std::unique_lock lock(mutex_);
  if (holding_) {
    ++released_;
    changed_.notify_all();
  }
  changed_.wait(lock, [this] { return filled_ != released_; });
  holding_ = true;
  return {slots_[released_ % kSlots], sizes_[released_ % kSlots]};
}

void ReadAhead::Run() {
  for (;;) {
    unsigned slot;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stop_ || filled_ - released_ < kSlots; });
      if (stop_) return;
      slot = filled_ % kSlots;
    }
    // The slot is the thread's alone until it is counted as filled.
    sizes_[slot] = file_.Read(slots_[slot], kBlock);
    const bool more = sizes_[slot] > 0;
    {
      const std::lock_guard lock(mutex_);
      ++filled_;
    }
    changed_.notify_all();
    if (!more) return;  // the end of the input, or a read error
  }
}

WriteBehind::WriteBehind(BlockOutput& file, bool may_use_thread)
    : file_(file), may_use_thread_(may_use_thread) {}

WriteBehind::~WriteBehind() { Finish(); }

bool WriteBehind::StartThread() {
  if (!slots_.Allocate(kSlots, kWriteBuffer)) return false;
  if (io::StartThread(thread_, [this] { Run(); })) return true;
  slots_.Release();
  return false;
}

void WriteBehind::Write(const char* data, std::size_t n) {
  if (n != 0 && !failed_ && !file_.Write(data, n)) failed_ = true;
}

char* WriteBehind::Hand(char* buffer, std::size_t n, std::size_t keep) {
  handed_bytes_ += n;
  if (!thread_.joinable()) {
    // Written here, and the sink goes on in the same buffer; or, once the
    // thread has started, in the first of its slots.
    Write(buffer, n);
    if (may_use_thread_ && handed_bytes_ >= kThreadAfter)
      may_use_thread_ = used_thread_ = StartThread();
    char* next = thread_.joinable() ? slots_[0] : buffer;
    std::memmove(next, buffer + n, keep);
    return next;
  }
  // The next slot, once the thread has written what it held.
  const unsigned next = handed_ + 1;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return next - written_ < kSlots; });
  }
  char* fresh = slots_[next % kSlots];
  std::memcpy(fresh, buffer + n, keep);
  {
    const std::lock_guard lock(mutex_);
    sizes_[handed_ % kSlots] = n;
    handed_ = next;
  }
  changed_.notify_all();
  return fresh;
}

bool WriteBehind::Finish() {
  if (thread_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  return !failed_;
}

void WriteBehind::Run() {
  for (;;) {
    unsigned slot;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return done_ || written_ != handed_; });
      if (written_ == handed_) return;  // done, and all written
      slot = written_ % kSlots;
    }
    Write(slots_[slot],
          sizes_[slot]);  // the slot is the thread's alone until it is counted as written
    {
      const std::lock_guard lock(mutex_);
      ++written_;
    }
    changed_.notify_all();
  }
}

}  // namespace io
