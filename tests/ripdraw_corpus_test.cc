// Every script of the corpus drawn, not only those with a screen: with
// the fonts and icons beside the screens, each ends with a picture whose
// pixels are entries of its palette and whose palette is of the EGA's 64
// colours, and a second drawing gives the same picture. Under the
// sanitizers this is the corpus's test of the drawing's memory too.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/corpus.h"
#include "tests/draw_script.h"
#include "tests/screens.h"

namespace ripdraw::testing {
namespace {

// The script drawn with the fonts and icons beside the screens.
DrawnScript DrawCorpusScript(const fs::path& script) {
  FolderResources resources(FontsDir(), IconsDir(), script.parent_path());
  return DrawScript(Slurp(script), resources);
}

TEST(Corpus, EveryScriptIsDrawnInItsPaletteAndAlike) {
  const std::vector<fs::path> scripts = vscr::testing::CorpusScripts();
  if (scripts.empty()) GTEST_SKIP() << "no corpus scripts in " << ScriptsDir();
  for (const fs::path& script : scripts) {
    const Picture first = DrawCorpusScript(script).picture;
    for (const std::uint8_t master : first.palette) ASSERT_LT(master, 64) << script;
    ASSERT_TRUE(std::all_of(first.pixels.begin(), first.pixels.end(), [](std::uint8_t p) {
      return p < 16;
    })) << script;
    const Picture second = DrawCorpusScript(script).picture;
    EXPECT_TRUE(first.pixels == second.pixels && first.palette == second.palette) << script;
  }
}

}  // namespace
}  // namespace ripdraw::testing
