// A script read in pieces by several threads at once. A script is cut
// just after line ends that nothing can join to the next line: an LF with
// no backslash before it, nor a backslash and a CR. After such an LF the
// reading is always at the start of a line and outside any command, in
// raw text and in a command line alike, so each piece reads as a script of
// its own from a known offset and line, and what a consumer writes of the
// pieces, one after another, is what it writes of the whole, byte for
// byte.
//
// The pieces are read by a crew of threads, each writing into buffers of
// its own, which are written out in the order of the pieces. Memory stays
// bounded: a few pieces in flight, a fixed number of buffers for what they
// write, and a piece waits for a buffer when none is free (the first piece
// in flight always gets one, so that the output goes on). The crew starts
// only once the script has shown itself large; before that, and when the
// threads or their memory cannot be had, the pieces are read here, one
// after another. A line longer than a piece (no line end to cut at) has
// the rest of the script read in one, the plain way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "reading/command.h"
#include "reading/streams.h"

namespace reading {

// A piece of a script: `size` bytes at `data`, followed by kReadSlack
// bytes that may be overwritten.
struct Piece {
  char* data;
  std::size_t size;
  Origin origin;
};

// The most one piece holds.
inline constexpr std::size_t kPieceSize = 64 * 1024;
// The script read here before the crew starts.
inline constexpr std::size_t kCrewAfter = 1 << 20;
// The most threads a crew has.
inline constexpr unsigned kMostCrew = 4;

// Reads a piece, writing what it gives to `out`: on a thread of the crew,
// or on the one that reads the script.
using PieceReading = std::function<Summary(const Piece& piece, Sink& out)>;
// Reads what `src` gives, from `origin`, the plain way, writing to the
// output itself.
using PlainReading = std::function<Summary(Source& src, Origin origin)>;

// A piece as the reading takes it: one block, then the end.
class PieceInput final : public io::ByteReader {
 public:
  explicit PieceInput(const Piece& piece) : piece_(piece) {}
  io::InputBlock Next() override {
    const long size = given_ ? 0 : static_cast<long>(piece_.size);
    given_ = true;
    return {piece_.data, size};
  }

 private:
  const Piece& piece_;
  bool given_ = false;
};

// Reads the script that `src` gives, in pieces, with a crew of `crew`
// threads (at most kMostCrew) once it pays; what the pieces give goes to
// `dst`, in their order.
Summary ReadInPieces(Source& src, Sink& dst, unsigned crew, const PieceReading& read,
                     const PlainReading& plain);

}  // namespace reading
