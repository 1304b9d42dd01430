// The byte streams ripdump reads and writes through, by the names it uses
// for them: the only place that says where they come from.
#pragma once

#include "decode/memory_streams.h"
#include "decode/stream.h"

namespace ripdump {

using vscr::ByteReader;
using vscr::ByteWriter;
using vscr::CopyingReader;
using vscr::CopyingWriter;
using vscr::kReadSlack;
using vscr::kRecordRoom;
using vscr::kStoreSlack;
using vscr::MemoryReader;
using vscr::Reader;
using vscr::RecordScope;
using vscr::ScriptBlock;
using vscr::Sink;
using vscr::Source;
using vscr::StringWriter;
using vscr::Writer;

}  // namespace ripdump
