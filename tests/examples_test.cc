// Each example script beside its listing: the listing must be exactly what
// the program writes for it today.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/run_vscr.h"

namespace vscr::testing {
namespace {

namespace fs = std::filesystem;

TEST(Examples, ListingsAreWhatTheProgramWrites) {
  const fs::path examples = fs::path(VSCR_SOURCE_DIR) / "examples";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".rip") continue;
    const fs::path dir = MakeTempDir();
    const std::string name = entry.path().stem().string();
    fs::copy_file(entry.path(), dir / (name + ".rip"));
    const Outcome run = Vscr({name + ".rip", name + ".txt"}, dir);
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_EQ(Text(Slurp(dir / (name + ".txt"))), Slurp(examples / (name + ".txt"))) << name;
    fs::remove_all(dir);
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace vscr::testing
