// The byte streams ripdump reads and writes through, by the names it uses
// for them: the only place that says where they come from.
#pragma once

#include "io/stream.h"

namespace ripdump {

using io::kReadBlock;
using io::kReadSlack;
using io::kRecordRoom;
using io::kStoreSlack;
using io::Reader;
using io::Sink;
using io::Source;
using io::Writer;

// A record of the listing, in the whole room a writer makes.
using RecordScope = io::RecordScope<kRecordRoom>;

}  // namespace ripdump
