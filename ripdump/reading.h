// The reading of a whole script: each command found by the lower layer
// (command_lines.h) is read as its row of the table says and handed, as
// one description, to an output format.
#pragma once

#include "ripdump/command.h"
#include "ripdump/streams.h"

namespace ripdump {

// Reads the script that `src` gives from where it stands, to its end or a
// read error, and has `listing` write each command to `dst`, where it stays
// until `dst` is flushed. Memory does not grow with the script: a text is
// handed over in pieces, and a point list holds at most kMaxPoints pairs.
// With a `crew` of threads (at most kMostCrew), a large script is read in
// pieces by them at once (chunks.h); the listing is the same.
Summary ReadScript(Source& src, Sink& dst, Listing& listing, unsigned crew = 0);

}  // namespace ripdump
