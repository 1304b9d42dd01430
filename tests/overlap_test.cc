// The script read ahead and the listing written behind by threads: the
// listing is the same as without them, whatever the blocks, and read and
// write failures end it as they do without them.
#include "io/overlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/convert.h"

namespace vscr {
namespace {

using testing::ListingOutput;
using testing::ScriptInput;

// Every kind of command, repeated to `bytes`.
std::string Script(std::size_t bytes) {
  const std::string block =
      "!|c0F|L00001010|X0A0B|P0300000A000A0A|@0A14Some text|1U0A0A1E142T00Go\r\n"
      "!|1M0000002Z1Z1100000HELLO^M|1B00000200LC060F00080F0100000F07000000|Y010002\r\n";
  std::string script;
  while (script.size() < bytes) script += block;
  return script;
}

testing::Run Convert(io::BlockInput& in, io::BlockOutput& out, bool may_use_threads) {
  return testing::RunListing(in, out, may_use_threads);
}

TEST(Overlap, ThreadsGiveTheSameListing) {
  const std::string script = Script(6 << 20);
  const std::string expected = testing::Convert(script);
  for (std::size_t chunk : {std::size_t{1000}, std::size_t{64 * 1024}, std::size_t{1 << 20}}) {
    ScriptInput in(script, chunk);
    ListingOutput out;
    const testing::Run run = Convert(in, out, true);
    EXPECT_EQ(run.end, ScanEnd::kEndOfScript);
    EXPECT_TRUE(run.written);
    EXPECT_TRUE(run.read_ahead && run.written_behind) << "chunk " << chunk;
    ASSERT_EQ(out.text, expected) << "chunk " << chunk;
  }
}

TEST(Overlap, NoThreadForASmallScriptOrOneProcessor) {
  const std::string small = Script(300 * 1000), large = Script(6 << 20);
  for (const auto& [script, may_use_threads] :
       {std::pair{&small, true}, std::pair{&large, false}}) {
    ScriptInput in(*script, 64 * 1024);
    ListingOutput out;
    const testing::Run run = Convert(in, out, may_use_threads);
    EXPECT_FALSE(run.read_ahead || run.written_behind) << script->size();
    EXPECT_EQ(out.text, testing::Convert(*script));
  }
}

TEST(Overlap, ReadErrorEndsTheListingAfterWhatWasRead) {
  const std::string script = Script(6 << 20);
  const std::size_t fail_after = 4 << 20;
  // The same script failing at the same byte, without threads.
  ScriptInput plain_in(script, 64 * 1024, fail_after);
  ListingOutput plain_out;
  ASSERT_EQ(Convert(plain_in, plain_out, false).end, ScanEnd::kReadError);

  ScriptInput in(script, 64 * 1024, fail_after);
  ListingOutput out;
  const testing::Run run = Convert(in, out, true);
  EXPECT_TRUE(run.read_ahead);
  EXPECT_EQ(run.end, ScanEnd::kReadError);
  EXPECT_TRUE(out.text.ends_with("\nError reading file!"));
  EXPECT_EQ(out.text, plain_out.text);
}

TEST(Overlap, AFailedWriteKeepsWhatWasWrittenBefore) {
  const std::string script = Script(6 << 20);
  const std::string expected = testing::Convert(script);
  ScriptInput in(script, 64 * 1024);
  ListingOutput out(12 * kWriteBlock + 100);  // fails on the thirteenth block
  const testing::Run run = Convert(in, out, true);
  EXPECT_TRUE(run.written_behind);
  EXPECT_EQ(run.end, ScanEnd::kEndOfScript);
  EXPECT_FALSE(run.written);
  EXPECT_EQ(out.text.size(), 12 * kWriteBlock);
  EXPECT_TRUE(expected.starts_with(out.text));
}

}  // namespace
}  // namespace vscr
