#include "ripdump/check_listing.h"

#include "ripdump/output.h"
#include "ripdump/reading_loop.h"

namespace ripdump {

CheckListing::CheckListing(FileLabel file) : start_(file.name) { start_ += ':'; }

Summary CheckListing::Read(Source& src, Sink& out) { return ReadWith(*this, src, out); }

void CheckListing::WriteMalformed(const Command& c, Sink& sink) {
  Writer out(sink);
  const RecordScope record(out);
  out.WriteText(start_);
  WriteNumber(out, c.line);
  out.Put(':');
  WriteNumber(out, c.column);
  out.Write(": ");
  if (c.row != nullptr) {
    out.Write(c.row->name);
  } else {  // what stood after the bar
    out.Put('|');
    WriteBytes(out, kTextBytes, c.cmd);
  }
  out.Write(": ");
  out.Write(FaultText(c.fault));
  if (NamesParam(c.fault)) out.Write(c.row->params()[c.fault_param].name);
  out.Put('\n');
}

}  // namespace ripdump
