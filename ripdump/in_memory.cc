/*
 * Runs one format over a script and collects the listing as a string. List wraps its text in an
 * input of fixed blocks and passes it to ListFrom, which does the conversion and returns text,
 * summary and fault count.
 */
#include "ripdump/in_memory.h"

#include <memory>

#include "io/convert.h"
#include "io/memory.h"

namespace ripdump {

Listed ListFrom(io::BlockInput& in, std::string_view format, FileLabel file, unsigned crew,
                const Choices& choices) {
  io::StringOutput out;
  Summary summary;
  std::uint64_t faults = 0;
  io::Convert(in, out, false, [&](Source& src, Sink& sink) {
    // The name must be in the format table, as the row found is used unchecked.
    const std::unique_ptr<Listing> listing = FindFormat(format)->make(file, sink, choices);
    summary = listing->Read(src, crew);
    faults = listing->faults();
  });
  // (The summary's records are gone with the reading.)
  summary.sauce = summary.damaged_sauce = nullptr;
  return {out.text, summary, faults};
}

std::string List(std::string_view script, std::string_view format, std::size_t block,
                 FileLabel file, const Choices& choices) {
  io::MemoryInput in(script, block);
  return ListFrom(in, format, file, 0, choices).text;
}

}  // namespace ripdump
