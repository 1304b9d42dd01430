// Real scripts from BBS art collections, and their reference listings in
// JSON Lines, when they sit beside the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
// each malformed one and for a damaged SAUCE record, whatever the blocks
// the script comes in.
TEST(RipdumpCorpus, EveryFormatListsEachCommandOnce) {
  const auto scripts = CorpusScripts();
  if (scripts.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
  std::size_t malformed = 0;
  std::size_t damaged = 0;
  for (const auto& path : scripts) {
    const std::string script = Slurp(path);
    const std::string json = List(script);
    const std::string text = List(script, "text");
    const std::string check = List(script, "check");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(json.begin(), json.end(), '\n'))
        << path;
    EXPECT_TRUE(text.empty() || text.back() == '\n') << path;
    const std::size_t sauce = Occurrences(check, ": SAUCE: damaged record: ");
    EXPECT_LE(sauce, 1u) << path;
    const auto errors =
        static_cast<std::size_t>(std::count(check.begin(), check.end(), '\n')) - sauce;
    EXPECT_EQ(errors, Occurrences(json, "\"error\": ")) << path;
    malformed += errors;
    damaged += sauce;
    EXPECT_EQ(Occurrences(json, R"("name": "SAUCE")"), Occurrences(text, ": SAUCE title:")) << path;
    EXPECT_EQ(List(script, "json", 7), json) << path;
    EXPECT_EQ(List(script, "text", 4096 + 3), text) << path;
  }
  EXPECT_GT(malformed, 0u);  // the corpus holds some, and the check finds them
  EXPECT_GT(damaged, 0u);
}

// The strict check writes the check's lines and its warnings among them;
// with carets, each line of the check comes with two more, whatever the
// blocks the script comes in.
TEST(RipdumpCorpus, StrictAndCaretsAddToTheCheck) {
  const auto scripts = CorpusScripts();
  if (scripts.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
  const auto lines = [](const std::string& listing) {
    std::vector<std::string> all;
    for (std::size_t at = 0; at < listing.size();) {
      const std::size_t end = listing.find('\n', at);
      all.push_back(listing.substr(at, end - at));
      at = end + 1;
    }
    return all;
  };
  Choices carets;
  carets.carets = true;
  std::size_t warnings = 0;
  for (const auto& path : scripts) {
    const std::string script = Slurp(path);
    const std::string check = List(script, "check");
    std::string errors;
    for (const std::string& line : lines(List(script, "strict"))) {
      if (line.find(": warning: ") != std::string::npos) {
        ++warnings;
      } else {
        errors += line + "\n";
      }
    }
    EXPECT_EQ(errors, check) << path;
    for (std::size_t block : {std::size_t{7}, kReadBlock}) {
      const std::vector<std::string> shown =
          lines(List(script, "check", block, {"a.rip", false}, carets));
      std::string every_third;
      for (std::size_t i = 0; i < shown.size(); i += 3) {
        every_third += shown[i] + "\n";
        ASSERT_LT(i + 2, shown.size()) << path;
        EXPECT_TRUE(shown[i + 1].starts_with(" ") && shown[i + 2].ends_with("^")) << path;
      }
      EXPECT_EQ(every_third, check) << path << ", blocks of " << block;
    }
  }
  EXPECT_GT(warnings, 0u);
}

}  // namespace
}  // namespace ripdump
