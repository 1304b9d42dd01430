// The byte streams ripdump reads and writes through, by the names it uses
// for them: the only place that says where they come from.
#pragma once

#include <cstddef>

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

// A record of the listing of at most `kMax` bytes, text copied from the
// script apart: each format states the bound of each row's records.
template <std::size_t kMax>
using RecordScope = io::RecordScope<kMax>;

}  // namespace ripdump
