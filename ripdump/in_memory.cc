#include "ripdump/in_memory.h"

#include <memory>

#include "io/convert.h"
#include "io/memory.h"

namespace ripdump {

Listed ListFrom(io::BlockInput& in, std::string_view format, FileLabel file, unsigned crew) {
  io::StringOutput out;
  Summary summary;
  io::Convert(in, out, false, [&](Source& src, Sink& sink) {
    const std::unique_ptr<Listing> listing = FindFormat(format)->make(file, sink);
    summary = listing->Read(src, crew);
  });
  return {out.text, summary};
}

std::string List(std::string_view script, std::string_view format, std::size_t block,
                 FileLabel file) {
  io::MemoryInput in(script, block);
  return ListFrom(in, format, file).text;
}

}  // namespace ripdump
