// A script held in memory listed in any format, as the program lists a
// file: what the tests and the fuzz target run the formats over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/stream.h"
#include "ripdump/listing.h"

namespace ripdump {

struct Listed {
  std::string text;
  Summary summary;
  std::uint64_t faults = 0;  // what a check counts for its exit status
};

// Lists what `in` yields in the format named `format` ("json", "text",
// "check", "strict"), as the program does, with a crew of `crew` threads.
Listed ListFrom(io::BlockInput& in, std::string_view format, FileLabel file, unsigned crew = 0,
                const Choices& choices = {});

// Lists `script`, handed over in blocks of `block` bytes.
std::string List(std::string_view script, std::string_view format = "json",
                 std::size_t block = kReadBlock, FileLabel file = {"a.rip", false},
                 const Choices& choices = {});

}  // namespace ripdump
