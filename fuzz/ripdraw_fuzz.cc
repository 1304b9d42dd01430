// The drawing's fuzz target: any bytes are drawn without a crash or
// undefined behaviour, and with three properties checked: every pixel an
// index of the palette and every entry one of the EGA's 64, the same
// picture twice, and the same picture whatever the read block size. The
// input is also every icon and scene the script asks for, so that icon
// bytes and scenes within scenes are fuzzed too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/memory.h"
#include "io/overlap.h"
#include "ripdraw/drawing.h"

namespace {

class InputResources final : public ripdraw::Resources {
 public:
  explicit InputResources(std::string_view bytes) : bytes_(bytes) {}
  bool Load(ripdraw::Resource kind, std::string_view, std::string& bytes) override {
    if (kind == ripdraw::Resource::kFont) return false;
    bytes.assign(bytes_);
    return true;
  }

 private:
  std::string_view bytes_;
};

ripdraw::Picture DrawIn(std::string_view script, std::size_t block) {
  InputResources resources(script);
  ripdraw::Picture picture;
  io::MemoryInput in(script, block);
  io::ReadAhead reader(in, false);
  io::Source src(reader);
  ripdraw::Draw(src, resources, picture);
  return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // No bytes may come as no pointer at all, which no copy may be given.
  const std::string_view script = size == 0
                                      ? std::string_view("")
                                      : std::string_view(reinterpret_cast<const char*>(data), size);
  const ripdraw::Picture first = DrawIn(script, io::kReadBlock);
  for (const std::uint8_t v : first.pixels)
    if (v > 15) std::abort();
  for (const std::uint8_t v : first.palette)
    if (v > 63) std::abort();
  const ripdraw::Picture again = DrawIn(script, io::kReadBlock);
  if (again.pixels != first.pixels || again.palette != first.palette) std::abort();
  const std::size_t block = size == 0 ? 1 : 1 + data[size - 1] % 7;
  const ripdraw::Picture pieces = DrawIn(script, block);
  if (pieces.pixels != first.pixels || pieces.palette != first.palette) std::abort();
  return 0;
}
