// The byte streams vscr reads its script from and writes its listing to.
#pragma once

#include "io/stream.h"

namespace vscr {

using io::kEndOfInput;
using io::kReadBlock;
using io::kReadSlack;
using io::kRecordRoom;
using io::kStoreSlack;
using io::kWriteBlock;
using io::Reader;
using io::RecordScope;
using io::Sink;
using io::Source;
using io::Writer;

}  // namespace vscr
