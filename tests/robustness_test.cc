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

// Fails once, then reports the end of input, as a stream can after an error.
class FailsOnceReader : public CopyingReader {
 public:
  explicit FailsOnceReader(std::string_view data) : data_(data) {}

 protected:
  long Read(char* buf, std::size_t cap) override {
    if (!data_.empty()) {
      const std::size_t n = std::min(cap, data_.size());
      std::memcpy(buf, data_.data(), n);
      data_.remove_prefix(n);
      return static_cast<long>(n);
    }
    return failed_++ == 0 ? -1 : 0;
  }

 private:
  std::string_view data_;
  int failed_ = 0;
};

TEST(ReadError, InsideACommandIsNotTakenForTheEnd) {
  for (const char* script : {"|L0000", "|@00", "|1M0000", "|P05", "|#|"}) {
    FailsOnceReader in(script);
    StringWriter out;
    EXPECT_EQ(testing::RunScan(in, out).end, ScanEnd::kReadError) << script;
    EXPECT_TRUE(out.text.ends_with("\nError reading file!")) << script;
  }
}

// Takes `room` bytes, then fails, as a disk does when it fills.
class FillingWriter : public CopyingWriter {
 public:
  explicit FillingWriter(std::size_t room) : room_(room) {}
  std::string text;

 protected:
  bool Write(const char* data, std::size_t n) override {
    if (n > room_) return false;
    room_ -= n;
    text.append(data, n);
    return true;
  }

 private:
  std::size_t room_;
};

TEST(WriteError, ALostBlockIsReportedAtTheEnd) {
  std::string script;
  for (int i = 0; i < 100000; ++i) script += "|L00001010";
  FillingWriter out(3 * kWriteBlock);
  MemoryReader in(script);
  const testing::Run run = testing::RunScan(in, out);
  EXPECT_EQ(run.end, ScanEnd::kEndOfScript);
  EXPECT_FALSE(run.written);
  // What was written before the disk filled is kept, and is the listing's start.
  EXPECT_GT(out.text.size(), kWriteBlock);
  EXPECT_TRUE(testing::Convert(script).starts_with(out.text));
}

}  // namespace
}  // namespace vscr
