// Arbitrary bytes through the whole converter. The first byte picks the size
// of the blocks the script arrives in; the listing must be the same as when
// the script arrives whole, whatever the bytes and wherever a block ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/convert.h"
#include "io/memory.h"
#include "vscr/listing.h"

namespace {

std::string Convert(std::string_view script, std::size_t block) {
  io::MemoryInput in(script, block);
  io::StringOutput out;
  vscr::ScanEnd end = vscr::ScanEnd::kReadError;
  const io::Moved moved = io::Convert(
      in, out, false, [&](io::Source& src, io::Sink& dst) { end = vscr::WriteRecords(src, dst); });
  if (end != vscr::ScanEnd::kEndOfScript || !moved.written) std::abort();
  return out.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = 1 + data[0] % 16;
  const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);
  if (Convert(script, block) != Convert(script, vscr::kReadBlock)) std::abort();
  return 0;
}
