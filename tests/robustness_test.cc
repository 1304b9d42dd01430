// Whatever bytes a script holds and however they arrive, the conversion
// ends, stays in bounds and gives the same listing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/convert.h"
#include "tests/corpus.h"

namespace vscr {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ExampleScripts() {
  std::vector<std::string> scripts;
  for (const auto& e : fs::directory_iterator(fs::path(VSCR_SOURCE_DIR) / "examples")) {
    if (e.path().extension() == ".rip") scripts.push_back(testing::Slurp(e.path()));
  }
  return scripts;
}

void ExpectEveryPrefixEnds(const std::string& script, const std::string& name) {
  for (std::size_t cut = 0; cut <= script.size(); ++cut) {
    const testing::Conversion got =
        testing::ConvertWith(std::string_view(script).substr(0, cut), SupportedCommands());
    ASSERT_EQ(got.end, ScanEnd::kEndOfScript) << name << " cut at " << cut;
  }
}

TEST(Truncation, EveryPrefixOfTheExamplesConverts) {
  for (const std::string& script : ExampleScripts()) ExpectEveryPrefixEnds(script, "example");
}

TEST(Truncation, EveryPrefixOfSomeRealScriptsConverts) {
  const auto scripts = testing::CorpusScripts();
  if (scripts.empty()) GTEST_SKIP() << "no corpus at " << testing::CorpusDir();
  // A few scripts with buttons, mouse fields, text and long point lists.
  int tried = 0;
  for (const auto& path : scripts) {
    const std::string script = testing::Slurp(path);
    if (script.size() > 40000) continue;
    const bool rich =
        script.find("|1M") != std::string::npos && script.find("|@") != std::string::npos;
    if (!rich) continue;
    ExpectEveryPrefixEnds(script, path.string());
    if (++tried == 3) break;
  }
  EXPECT_GT(tried, 0);
}

TEST(Chunking, ListingDoesNotDependOnBlockSize) {
  std::vector<std::string> scripts = ExampleScripts();
  for (const auto& path : testing::CorpusScripts()) scripts.push_back(testing::Slurp(path));
  // A text run and a point list far longer than any block.
  scripts.push_back("|@0000" + std::string(200000, 't') + "|#");
  scripts.push_back("|lZZ" + std::string(4 * 1295, '1') + "|#");
  for (const std::string& script : scripts) {
    const std::string whole = testing::Convert(script);
    for (std::size_t block : {1u, 2u, 3u, 7u, 64u}) {
      ASSERT_EQ(testing::Convert(script, block), whole) << "block " << block;
    }
  }
}

TEST(ReadError, InsideACommandIsNotTakenForTheEnd) {
  for (const char* script : {"|L0000", "|@00", "|1M0000", "|P05", "|#|"}) {
    // Fails once, then reports the end of input, as a stream can after an error.
    testing::ScriptInput in(script, io::kReadBlock, std::string_view(script).size(), true);
    io::StringOutput out;
    EXPECT_EQ(testing::RunListing(in, out).end, ScanEnd::kReadError) << script;
    EXPECT_TRUE(out.text.ends_with("\nError reading file!")) << script;
  }
}

TEST(WriteError, ALostBlockIsReportedAtTheEnd) {
  std::string script;
  for (int i = 0; i < 100000; ++i) script += "|L00001010";
  testing::ListingOutput out(3 * kWriteBlock);
  io::MemoryInput in(script);
  const testing::Run run = testing::RunListing(in, out);
  EXPECT_EQ(run.end, ScanEnd::kEndOfScript);
  EXPECT_FALSE(run.written);
  // What was written before the disk filled is kept, and is the listing's start.
  EXPECT_GT(out.text.size(), kWriteBlock);
  EXPECT_TRUE(testing::Convert(script).starts_with(out.text));
}

}  // namespace
}  // namespace vscr
