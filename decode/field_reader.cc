#include "decode/field_reader.h"

namespace vscr {

void CopyText(Source& src, Sink& dst, const Terminators& stop, PushBack push_back) {
  for (;;) {
    // Copy straight out of the read buffer up to the first terminator.
    const std::string_view ready = src.Buffered();
    std::size_t n = 0;
    while (n < ready.size() && !stop[static_cast<unsigned char>(ready[n])]) ++n;
    dst.Write(ready.substr(0, n));
    src.Consume(n);
    if (n < ready.size()) {
      if (push_back == PushBack::kNo) src.Consume(1);
      return;
    }
    if (!src.Fill()) return;  // end of input or read error ends the run
  }
}

}  // namespace vscr
