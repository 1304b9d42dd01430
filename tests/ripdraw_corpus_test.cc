// Every script of the corpus drawn, not only those with a screen: with
// the fonts and icons beside the screens, each ends with a picture whose
// pixels are entries of its palette and whose palette is of the EGA's 64
// colours, and a second drawing gives the same picture. Under the
// sanitizers this is the corpus's test of the drawing's memory too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "io/memory.h"
#include "io/overlap.h"
#include "tests/screens.h"

namespace ripdraw::testing {
namespace {

std::vector<fs::path> CorpusScripts() {
  std::vector<fs::path> scripts;
  std::error_code ec;
  if (!fs::is_directory(ScriptsDir(), ec)) return scripts;
  for (const auto& entry : fs::recursive_directory_iterator(ScriptsDir(), ec)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (entry.is_regular_file() && ext == ".rip") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

std::unique_ptr<Picture> DrawScript(const fs::path& script) {
  const std::string bytes = Slurp(script);
  FolderResources resources(FontsDir(), IconsDir(), script.parent_path());
  io::MemoryInput in(bytes);
  io::ReadAhead reader(in, false);
  io::Source src(reader);
  auto picture = std::make_unique<Picture>();
  Draw(src, resources, *picture);
  return picture;
}

TEST(Corpus, EveryScriptIsDrawnInItsPaletteAndAlike) {
  const std::vector<fs::path> scripts = CorpusScripts();
  if (scripts.empty()) GTEST_SKIP() << "no corpus scripts in " << ScriptsDir();
  for (const fs::path& script : scripts) {
    const std::unique_ptr<Picture> first = DrawScript(script);
    for (const std::uint8_t master : first->palette) ASSERT_LT(master, 64) << script;
    ASSERT_TRUE(std::all_of(first->pixels.begin(), first->pixels.end(), [](std::uint8_t p) {
      return p < 16;
    })) << script;
    const std::unique_ptr<Picture> second = DrawScript(script);
    EXPECT_TRUE(first->pixels == second->pixels && first->palette == second->palette) << script;
  }
}

}  // namespace
}  // namespace ripdraw::testing
