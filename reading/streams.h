// The byte streams the reading reads through, and the sink a consumer that
// a crew reads for writes to, by the names it uses for them: the only
// place that says where they come from.
#pragma once

#include "io/stream.h"

namespace reading {

using io::kReadBlock;
using io::kReadSlack;
using io::Reader;
using io::Sink;
using io::Source;

}  // namespace reading
