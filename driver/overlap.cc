/*
 * Moves file blocks through a ring of aligned buffers, at first on the caller's thread and, once
 * kThreadAfter bytes have passed and a thread may be used, on a second one. Running unsigned
 * counts say how far each side has come: a count modulo kSlots is a slot, and the difference of
 * two counts is how many slots are in use. Once the thread runs, the counts change under mutex_
 * but the file calls happen outside it, so that the two sides overlap. The result of the writing
 * is settled only after Finish has joined the thread.
 */
#include "driver/overlap.h"

#include <cstdint>
#include <cstring>

namespace vscr {

// The 63 spare bytes leave room to move base_ up to a multiple of 64: an address 10 past one moves
// by 54, an aligned one by 0. A size of 100 gets a stride of 128.
Buffers::Buffers(std::size_t count, std::size_t size)
    : stride_((size + 63) / 64 * 64), bytes_(new char[count * stride_ + 63]) {
  const auto at = reinterpret_cast<std::uintptr_t>(bytes_.get());
  base_ = bytes_.get() + ((64 - at % 64) % 64);
}

ReadAhead::ReadAhead(BlockInput& file, bool may_use_thread)
    : file_(file), may_use_thread_(may_use_thread), slots_(kSlots, kBlock + kReadSlack) {}

ReadAhead::~ReadAhead() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ReadAhead::ReadSlot(unsigned slot, std::size_t size) {
  sizes_[slot % kSlots] = file_.Read(slots_[slot % kSlots], size);
}

ScriptBlock ReadAhead::Next() {
  if (!thread_.joinable()) {
    // Read here, into the slot after the one given back.
    if (holding_) ++released_;
    ReadSlot(filled_, kReadBlock);
    const long size = sizes_[filled_ % kSlots];
    ++filled_;
    holding_ = true;
    if (size > 0) read_ += static_cast<std::size_t>(size);
    if (size > 0 && may_use_thread_ && read_ >= kThreadAfter) {
      // The thread goes on from filled_, while the caller still holds the slot before it.
      may_use_thread_ = used_thread_ = StartThread(thread_, [this] { Run(); });
    }
    return {slots_[released_ % kSlots], size};
  }
  std::unique_lock lock(mutex_);
  if (holding_) {
    ++released_;
    changed_.notify_all();
  }
  // With the thread running, a caller must stop at the first size of zero or less: Run ends there,
  // and a further call would wait for a slot nobody fills.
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
      slot = filled_;
    }
    ReadSlot(slot, kBlock);  // the slot is the thread's alone until it is counted as filled
    const bool more = sizes_[slot % kSlots] > 0;
    {
      const std::lock_guard lock(mutex_);
      ++filled_;
    }
    changed_.notify_all();
    if (!more) return;  // the end of the script, or a read error
  }
}

WriteBehind::WriteBehind(BlockOutput& file, bool may_use_thread)
    : file_(file), may_use_thread_(may_use_thread), slots_(kSlots, kWriteBuffer) {}

WriteBehind::~WriteBehind() { Finish(); }

void WriteBehind::WriteSlot(unsigned slot) {
  const std::size_t n = sizes_[slot % kSlots];
  // After a failure slots are still counted but no longer written, so that Hand does not wait for
  // ever.
  if (n != 0 && !failed_ && !file_.Write(slots_[slot % kSlots], n)) failed_ = true;
}

char* WriteBehind::Hand(char* buffer, std::size_t n, std::size_t keep) {
  handed_bytes_ += n;
  if (!thread_.joinable()) {
    if (may_use_thread_ && handed_bytes_ >= kThreadAfter) {
      may_use_thread_ = used_thread_ = StartThread(thread_, [this] { Run(); });
    }
    if (!thread_.joinable()) {
      // Write here, and go on in the same buffer.
      sizes_[handed_ % kSlots] = n;
      WriteSlot(handed_);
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

}  // namespace vscr
