// Real scripts from BBS art collections, when they sit beside the project.
#include "tests/corpus.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/convert.h"

namespace vscr {
namespace {

// Every line of a listing is a record, starting with its name and a colon,
// or the continuation of one, starting with spaces.
bool IsRecordLine(std::string_view line) {
  if (line.starts_with("         ")) return true;
  for (const CommandRow& row : Commands()) {
    if (line.starts_with(row.record) && line.substr(row.record.size()).starts_with(':'))
      return true;
  }
  return false;
}

TEST(Corpus, EveryScriptGivesRecordsOnly) {
  const auto scripts = testing::CorpusScripts();
  if (scripts.empty()) GTEST_SKIP() << "no corpus at " << testing::CorpusDir();
  std::size_t records = 0;
  for (const auto& path : scripts) {
    const std::string script = testing::Slurp(path);
    const testing::Conversion got = testing::ConvertWith(script, SupportedCommands());
    EXPECT_EQ(got.end, ScanEnd::kEndOfScript) << path;
    if (got.listing.empty()) continue;
    ASSERT_EQ(got.listing[0], '\n') << path;
    std::string_view rest(got.listing);
    rest.remove_prefix(1);
    for (std::size_t nl; !rest.empty();
         rest.remove_prefix(nl == rest.npos ? rest.size() : nl + 1)) {
      nl = rest.find('\n');
      const std::string_view line = rest.substr(0, nl);
      EXPECT_TRUE(IsRecordLine(line)) << path << ": " << line;
      ++records;
    }
  }
  EXPECT_GT(records, scripts.size());
}

}  // namespace
}  // namespace vscr
