// A run from input to output, wired once for every program and its tests:
// the input read ahead and the output written behind by threads where that
// pays (overlap.h), and the program's work between them. Both sides take
// the memory they cannot do without when they are made (std::bad_alloc if
// it cannot be had), so a program makes them before it opens its output.
#pragma once

#include "io/overlap.h"
#include "io/stream.h"

namespace io {

// What is read, through its reader.
class Input {
 public:
  Input(BlockInput& in, bool may_use_thread) : reader_(in, may_use_thread), source_(reader_) {}
  Source& source() { return source_; }
  bool read_ahead() const { return reader_.used_thread(); }

 private:
  ReadAhead reader_;
  Source source_;
};

// What is written, through its writer.
class Output {
 public:
  Output(BlockOutput& out, bool may_use_thread) : writer_(out, may_use_thread), sink_(writer_) {}
  Sink& sink() { return sink_; }
  // Writes what is left and waits for it; false when any write failed.
  bool Finish() { return sink_.Flush(); }
  // Whether a write has failed already, while the output goes on: what is
  // still to come will not be written.
  bool failed() const { return writer_.failed(); }
  bool written_behind() const { return writer_.used_thread(); }

 private:
  WriteBehind writer_;
  Sink sink_;
};

struct Moved {
  bool written;                     // the whole output was written
  bool read_ahead, written_behind;  // whether each side took a thread
};

// Runs `work(source, sink)` from `input` to `output`, and writes what is
// left.
template <class Work>
Moved Convert(Input& input, Output& output, Work&& work) {
  work(input.source(), output.sink());
  const bool written = output.Finish();
  return {written, input.read_ahead(), output.written_behind()};
}

// The same from `in` to `out`.
template <class Work>
Moved Convert(BlockInput& in, BlockOutput& out, bool may_use_threads, Work&& work) {
  Input input(in, may_use_threads);
  Output output(out, may_use_threads);
  return Convert(input, output, work);
}

}  // namespace io
