// Real scripts from BBS art collections, and their reference listings in
// JSON Lines, when they sit beside the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ripdump/in_memory.h"
#include "tests/corpus.h"

namespace ripdump {
namespace {

using vscr::testing::CorpusDir;
using vscr::testing::CorpusScripts;
using vscr::testing::Slurp;

// VSCR_LISTINGS in the environment, or the folder the build was set up with.
std::filesystem::path ListingsDir() {
  const char* dir = std::getenv("VSCR_LISTINGS");
  return dir != nullptr && *dir != '\0' ? dir : VSCR_LISTINGS_DIR;
}

// The first line where two listings differ, for a message short enough to read.
std::string FirstDifference(const std::string& got, const std::string& want) {
  const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
  const auto line = [](const std::string& s, std::string::const_iterator at) {
    const std::size_t from = s.rfind('\n', static_cast<std::size_t>(at - s.begin()) - 1);
    const std::size_t begin = at == s.begin() || from == std::string::npos ? 0 : from + 1;
    return s.substr(begin, s.find('\n', begin) - begin);
  };
  return "line " + std::to_string(std::count(got.begin(), g, '\n') + 1) +
         "\n  got:  " + line(got, g) + "\n  want: " + line(want, w);
}

std::size_t Occurrences(const std::string& s, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(RipdumpCorpus, EveryScriptListsAsItsReferenceListing) {
  const auto scripts = CorpusScripts();
  if (scripts.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
  if (!std::filesystem::is_directory(ListingsDir()))
    GTEST_SKIP() << "no reference listings at " << ListingsDir();
  for (const auto& path : scripts) {
    const auto relative = std::filesystem::relative(path, CorpusDir());
    const auto reference = ListingsDir() / (relative.string() + ".jsonl");
    if (!std::filesystem::is_regular_file(reference)) {
      ADD_FAILURE() << "no reference listing for " << relative << " at " << reference;
      continue;
    }
    const std::string got = List(Slurp(path));
    const std::string want = Slurp(reference);
    if (got != want) ADD_FAILURE() << relative << ": " << FirstDifference(got, want);
  }
}

// The text listing has one line for each command, and the check one for
// each malformed one, whatever the blocks the script comes in.
TEST(RipdumpCorpus, EveryFormatListsEachCommandOnce) {
  const auto scripts = CorpusScripts();
  if (scripts.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
  std::size_t malformed = 0;
  for (const auto& path : scripts) {
    const std::string script = Slurp(path);
    const std::string json = List(script);
    const std::string text = List(script, "text");
    const std::string check = List(script, "check");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(json.begin(), json.end(), '\n'))
        << path;
    EXPECT_TRUE(text.empty() || text.back() == '\n') << path;
    const auto errors = static_cast<std::size_t>(std::count(check.begin(), check.end(), '\n'));
    EXPECT_EQ(errors, Occurrences(json, "\"error\": ")) << path;
    malformed += errors;
    EXPECT_EQ(List(script, "json", 7), json) << path;
    EXPECT_EQ(List(script, "text", 4096 + 3), text) << path;
  }
  EXPECT_GT(malformed, 0u);  // the corpus holds some, and the check finds them
}

}  // namespace
}  // namespace ripdump
