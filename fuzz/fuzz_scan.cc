// Arbitrary bytes through the whole converter. The first byte picks the size
// of the blocks the script arrives in; the listing must be the same as when
// the script arrives whole, whatever the bytes and wherever a block ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "decode/memory_streams.h"
#include "decode/scanner.h"
#include "translate/translators.h"

namespace {

std::string Convert(std::string_view script, std::size_t block) {
  vscr::MemoryReader in(script, block);
  vscr::StringWriter out;
  vscr::Source src(in);
  vscr::Sink dst(out);
  if (vscr::ScanScript(src, dst, vscr::SupportedCommands()) != vscr::ScanEnd::kEndOfScript)
    std::abort();
  if (!dst.Flush()) std::abort();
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
