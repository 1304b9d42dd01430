// The script read ahead and the listing written behind by threads: the
// listing is the same as without them, whatever the blocks, and read and
// write failures end it as they do without them.
#include "driver/overlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/convert.h"

namespace vscr {
namespace {

// A script in memory, in reads of at most `chunk` bytes; after `fail_after`
// bytes, a read error.
class ScriptInput : public BlockInput {
 public:
  ScriptInput(std::string_view data, std::size_t chunk, std::size_t fail_after = SIZE_MAX)
      : data_(data), chunk_(chunk), fail_after_(fail_after) {}
  long Read(char* buf, std::size_t cap) override {
    if (given_ >= fail_after_) return -1;
    const std::size_t n = std::min({cap, chunk_, data_.size() - given_, fail_after_ - given_});
    std::memcpy(buf, data_.data() + given_, n);
    given_ += n;
    return static_cast<long>(n);
  }

 private:
  std::string_view data_;
  std::size_t chunk_;
  std::size_t fail_after_;
  std::size_t given_ = 0;
};

// A listing in memory, which takes `room` bytes and then fails.
class ListingOutput : public BlockOutput {
 public:
  explicit ListingOutput(std::size_t room = SIZE_MAX) : room_(room) {}
  bool Write(const char* data, std::size_t n) override {
    if (n > room_) return false;
    room_ -= n;
    text.append(data, n);
    return true;
  }
  std::string text;

 private:
  std::size_t room_;
};

// Every kind of command, repeated to `bytes`.
std::string Script(std::size_t bytes) {
  const std::string block =
      "!|c0F|L00001010|X0A0B|P0300000A000A0A|@0A14Some text|1U0A0A1E142T00Go\r\n"
      "!|1M0000002Z1Z1100000HELLO^M|1B00000200LC060F00080F0100000F07000000|Y010002\r\n";
  std::string script;
  while (script.size() < bytes) script += block;
  return script;
}

struct Overlapped {
  ScanEnd end;
  bool written;
  bool read_ahead, written_behind;  // whether each took a thread
};

Overlapped Convert(BlockInput& in, BlockOutput& out, bool may_use_threads) {
  ReadAhead reader(in, may_use_threads);
  WriteBehind writer(out, may_use_threads);
  Source src(reader);
  Sink dst(writer);
  const ScanEnd end = ScanScript(src, dst, SupportedCommands());
  const bool written = dst.Flush();
  return {end, written, reader.used_thread(), writer.used_thread()};
}

TEST(Overlap, ThreadsGiveTheSameListing) {
  const std::string script = Script(6 << 20);
  const std::string expected = testing::Convert(script);
  for (std::size_t chunk : {std::size_t{1000}, std::size_t{64 * 1024}, std::size_t{1 << 20}}) {
    ScriptInput in(script, chunk);
    ListingOutput out;
    const Overlapped run = Convert(in, out, true);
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
    const Overlapped run = Convert(in, out, may_use_threads);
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
  const Overlapped run = Convert(in, out, true);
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
  const Overlapped run = Convert(in, out, true);
  EXPECT_TRUE(run.written_behind);
  EXPECT_EQ(run.end, ScanEnd::kEndOfScript);
  EXPECT_FALSE(run.written);
  EXPECT_EQ(out.text.size(), 12 * kWriteBlock);
  EXPECT_TRUE(expected.starts_with(out.text));
}

}  // namespace
}  // namespace vscr
