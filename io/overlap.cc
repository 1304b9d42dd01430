#include "io/overlap.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>

namespace io {
namespace {

// Starts `thread` running `run`; false when the system has no thread to
// give, or no memory for one, and the work is then done without it.
template <class Run>
bool StartThread(std::thread& thread, Run run) {
  try {
    thread = std::thread(run);
    return true;
  } catch (const std::system_error&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

Buffers::Buffers(std::size_t count, std::size_t size) {
  if (!Allocate(count, size)) throw std::bad_alloc();
}

bool Buffers::Allocate(std::size_t count, std::size_t size) {
  const std::size_t stride = (size + 63) / 64 * 64;
  bytes_.reset(new (std::nothrow) char[count * stride + 63]);
  if (bytes_ == nullptr) return false;
  stride_ = stride;
  const auto at = reinterpret_cast<std::uintptr_t>(bytes_.get());
  base_ = bytes_.get() + ((64 - at % 64) % 64);
  return true;
}

ReadAhead::ReadAhead(BlockInput& file, bool may_use_thread)
    : file_(file), may_use_thread_(may_use_thread), first_(1, kBlock + kReadSlack) {
  slots_[0] = first_[0];
}

ReadAhead::~ReadAhead() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

InputBlock ReadAhead::Next() {
  if (!thread_.joinable()) {
    // Read here, into slot 0, the only one until the thread starts.
    sizes_[0] = file_.Read(slots_[0], kReadBlock);
    const long size = sizes_[0];
    if (size > 0) read_ += static_cast<std::size_t>(size);
    if (size > 0 && may_use_thread_ && read_ >= kThreadAfter) {
      may_use_thread_ = used_thread_ = Overlap();
    }
    return {slots_[0], size};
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

bool ReadAhead::Overlap() {
  if (!rest_.Allocate(kSlots - 1, kBlock + kReadSlack)) return false;
  for (unsigned i = 1; i < kSlots; ++i) slots_[i] = rest_[i - 1];
  // Slot 0, just read here, counts as filled and lent out.
  filled_ = 1;
  released_ = 0;
  holding_ = true;
  if (StartThread(thread_, [this] { Run(); })) return true;
  rest_ = Buffers();
  return false;
}

void ReadAhead::Run() {
  for (;;) {
    unsigned slot = 0;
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
    : file_(file), may_use_thread_(may_use_thread), first_(1, kWriteBuffer) {
  slots_[0] = first_[0];
}

WriteBehind::~WriteBehind() { Finish(); }

void WriteBehind::WriteSlot(unsigned slot) {
  const std::size_t n = sizes_[slot % kSlots];
  if (n != 0 && !failed_ && !file_.Write(slots_[slot % kSlots], n)) failed_ = true;
}

char* WriteBehind::Hand(char* buffer, std::size_t n, std::size_t keep) {
  handed_bytes_ += n;
  if (!thread_.joinable()) {
    if (may_use_thread_ && handed_bytes_ >= kThreadAfter) {
      may_use_thread_ = used_thread_ = Overlap();
    }
    if (!thread_.joinable()) {
      // Write here, from slot 0 (`handed_` stays 0), and go on in it.
      sizes_[0] = n;
      WriteSlot(0);
      std::memmove(buffer, buffer + n, keep);
      return buffer;
    }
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

bool WriteBehind::Overlap() {
  if (!rest_.Allocate(kSlots - 1, kWriteBuffer)) return false;
  for (unsigned i = 1; i < kSlots; ++i) slots_[i] = rest_[i - 1];
  if (StartThread(thread_, [this] { Run(); })) return true;
  rest_ = Buffers();
  return false;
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
    unsigned slot = 0;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return done_ || written_ != handed_; });
      if (written_ == handed_) return;  // done, and all written
      slot = written_;
    }
    WriteSlot(slot);  // the slot is the thread's alone until it is counted as written
    {
      const std::lock_guard lock(mutex_);
      ++written_;
    }
    changed_.notify_all();
  }
}

}  // namespace io
