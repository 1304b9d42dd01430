// Runs ripdump's reading over a script held in memory, in any format.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "io/convert.h"
#include "io/memory.h"
#include "ripdump/check_listing.h"
#include "ripdump/json_listing.h"
#include "ripdump/reading.h"
#include "ripdump/streams.h"
#include "ripdump/text_listing.h"

namespace ripdump::testing {

enum class Format { kJson, kText, kCheck };

inline std::unique_ptr<Listing> MakeListing(Format format, FileLabel file) {
  switch (format) {
    case Format::kJson:
      return std::make_unique<JsonListing>(file);
    case Format::kText:
      return std::make_unique<TextListing>(file);
    case Format::kCheck:
      return std::make_unique<CheckListing>(file);
  }
  return nullptr;
}

struct Listed {
  std::string text;
  Summary summary;
};

// Lists what `in` yields, as the program does, with a crew of `crew`
// threads.
inline Listed ListFrom(io::BlockInput& in, Format format, FileLabel file, unsigned crew = 0) {
  io::StringOutput out;
  const std::unique_ptr<Listing> listing = MakeListing(format, file);
  Summary summary;
  io::Convert(in, out, false,
              [&](Source& src, Sink& sink) { summary = ReadScript(src, sink, *listing, crew); });
  return {out.text, summary};
}

// Lists `script`, handed over in blocks of `block` bytes.
inline std::string List(std::string_view script, Format format = Format::kJson,
                        std::size_t block = kReadBlock, FileLabel file = {"a.rip", false}) {
  io::MemoryInput in(script, block);
  return ListFrom(in, format, file).text;
}

}  // namespace ripdump::testing
