// Arbitrary bytes through ripdraw's drawing. The first byte picks the size
// of the blocks the script arrives in; what follows a marker, when there
// is one, is the bytes of every font, icon and scene the script asks for,
// so that hostile ones are drawn from too. Whatever the bytes, every pixel
// is an index of the palette and every palette entry one of the EGA's 64
// colours, the same script draws the same picture twice, and in blocks of
// any size as it does whole. A property that does not hold aborts, saying
// which.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "io/convert.h"
#include "io/memory.h"
#include "ripdraw/drawing.h"

namespace {

constexpr std::string_view kMarker =
    "\xff"
    "FILES\xff";

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "ripdraw_fuzz: %s\n", what);
  std::abort();
}

// Every file asked for has the same bytes.
class SameBytes final : public ripdraw::Resources {
 public:
  explicit SameBytes(std::string_view bytes, bool any) : bytes_(bytes), any_(any) {}
  bool Load(ripdraw::Resource, std::string_view, std::string& bytes) override {
    if (!any_) return false;
    bytes.assign(bytes_);
    return true;
  }

 private:
  std::string_view bytes_;
  bool any_;
};

struct Result {
  std::unique_ptr<ripdraw::Picture> picture = std::make_unique<ripdraw::Picture>();
  ripdraw::Drawn drawn;
};

Result DrawIn(std::string_view script, std::size_t block, std::string_view files, bool any) {
  Result result;
  io::MemoryInput bytes(script, block);
  io::Input input(bytes, false);
  SameBytes resources(files, any);
  result.drawn = ripdraw::Draw(input.source(), resources, *result.picture);
  return result;
}

bool Same(const Result& a, const Result& b) {
  return a.picture->pixels == b.picture->pixels && a.picture->palette == b.picture->palette &&
         a.drawn.substitutes == b.drawn.substitutes &&
         a.drawn.summary.commands == b.drawn.summary.commands &&
         a.drawn.summary.malformed == b.drawn.summary.malformed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = 1 + data[0] % 64;
  std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string_view files;
  const std::size_t marker = script.find(kMarker);
  const bool any = marker != std::string_view::npos;
  if (any) {
    files = script.substr(marker + kMarker.size());
    script = script.substr(0, marker);
  }
  const Result whole = DrawIn(script, io::kReadBlock, files, any);
  for (const std::uint8_t pixel : whole.picture->pixels) {
    if (pixel > 15) Fail("a pixel that is no index of the palette");
  }
  for (const std::uint8_t colour : whole.picture->palette) {
    if (colour > 63) Fail("a palette entry that is no EGA colour");
  }
  if (!Same(whole, DrawIn(script, io::kReadBlock, files, any)))
    Fail("the same script drew two pictures");
  if (!Same(whole, DrawIn(script, block, files, any)))
    Fail("the script drew another picture in blocks of another size");
  return 0;
}
