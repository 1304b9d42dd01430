// The reading of a whole script: each command found by the lower layer
// (command_lines.h) is read as its row of the table says and handed, as
// one description, to a consumer (consumer.h), with the raw text between
// command lines.
#pragma once

#include "reading/command.h"
#include "reading/consumer.h"
#include "reading/reading_loop.h"
#include "reading/sauce.h"
#include "reading/streams.h"

namespace reading {

// Reads the script that `src` gives from where it stands, to its end or a
// read error, and tells `consumer` of everything in it; metadata at its
// end (sauce.h) is not script, and the summary holds its record. Memory
// does not grow with the script: a text is handed over in pieces, and a
// point list holds at most kMaxPoints pairs.
template <Consumer C>
Summary ReadScript(C& consumer, Source& src) {
  ScriptBeforeMetadata script(src);
  Source script_source(script);
  Summary summary = ReadLines(consumer, script_source, {});
  summary.read_error = src.error();
  script.Tell(summary);
  consumer.OnEnd(summary);
  return summary;
}

// The same with a crew of `crew` threads (at most kMostCrew; none reads
// alone): a large script is read in pieces by them at once (chunks.h),
// and what the consumer writes is the same.
template <CrewConsumer C>
Summary ReadScript(C& consumer, Source& src, unsigned crew) {
  if (crew == 0) return ReadScript(consumer, src);
  ScriptBeforeMetadata script(src);
  Source script_source(script);
  Summary summary = ReadInPieces(
      script_source, consumer.output(), crew,
      [&](const Piece& piece, Sink& out) {
        PieceInput in(piece);
        Source piece_source(in);
        C copy = consumer.Fork(out);
        return ReadLines(copy, piece_source, piece.origin);
      },
      [&](Source& rest, Origin origin) { return ReadLines(consumer, rest, origin); });
  summary.read_error = src.error();
  script.Tell(summary);
  consumer.OnEnd(summary);
  return summary;
}

}  // namespace reading
