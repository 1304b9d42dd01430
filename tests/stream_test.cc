// The byte streams: blocks in, blocks out, and the cursors' rules.
#include "io/stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/convert.h"
#include "io/memory.h"
#include "tests/doubles.h"

namespace io {
namespace {

using testing_doubles::FailingInput;
using testing_doubles::ListingOutput;

TEST(Reader, ReadErrorIsStickyAndNotEndOfInput) {
  auto in = FailingInput("ab");
  Input input(in, false);
  Reader src(input.source());
  EXPECT_EQ(src.Get(), 'a');
  EXPECT_EQ(src.Get(), 'b');
  EXPECT_EQ(src.Get(), kEndOfInput);
  EXPECT_TRUE(input.source().error());
  EXPECT_FALSE(input.source().eof());
  EXPECT_EQ(src.Get(), kEndOfInput);
}

TEST(Reader, TakeGivesBytesAcrossBlocksAndPastTheEnd) {
  for (std::size_t block : {1u, 3u, 5u, 64u}) {
    MemoryInput in("0123456789", block);
    Input input(in, false);
    Reader src(input.source());
    EXPECT_EQ(std::string(src.Take<4>(), 4), "0123") << block;
    EXPECT_EQ(std::string(src.Take<4>(), 4), "4567") << block;
    EXPECT_EQ(std::string(src.Take<8>(4), 4), "89\xff\xff") << block;
    EXPECT_TRUE(input.source().eof());
  }
}

TEST(Reader, TakeIfNearFindsWhatFollowsWithinItsGap) {
  struct Case {
    std::string script;
    bool taken;
    int next;  // the byte read after the attempt
  };
  const Case cases[] = {
      {"|Xa", true, 'a'},      {"\r\n!|Xa", true, 'a'}, {"\r\n!|La", false, '|'},
      {"abcd|Xa", false, 'a'}, {"|", false, '|'},       {"", false, kEndOfInput},
  };
  for (const Case& c : cases) {
    MemoryInput in(c.script);
    Input input(in, false);
    Reader src(input.source());
    src.Refill();
    EXPECT_EQ(src.TakeIfNear("|X", 3), c.taken) << c.script;
    EXPECT_EQ(src.Get(), c.next) << c.script;
  }
}

// A short last block leaves the bytes of the one before it in the buffer;
// they are not part of the input.
TEST(Reader, TakeIfNearStopsWhereTheInputEnds) {
  MemoryInput in("|X|X|X|XQ", 8);
  Input input(in, false);
  Reader src(input.source());
  for (char expected : std::string_view("|X|X|X|XQ")) EXPECT_EQ(src.Get(), expected);
  EXPECT_FALSE(src.TakeIfNear("|X", 3));
  EXPECT_EQ(src.Get(), kEndOfInput);
}

TEST(Sink, WritesTextsLongerThanABlock) {
  const std::string big(kWriteBlock * 2 + 5, 'y');
  StringOutput out;
  Output output(out, false);
  output.sink().Write("heading ");
  {
    Writer dst(output.sink());
    const RecordScope<16> record(dst);
    dst.Write("text: ");
    dst.WriteText(big);
    dst.Put('.');
  }
  EXPECT_TRUE(output.Finish());
  EXPECT_EQ(out.text, "heading text: " + big + ".");
}

// Every write but the last is one whole block, however the records fell
// across the block's end.
TEST(Sink, WritesWholeBlocks) {
  ListingOutput out;
  Output output(out, false);
  std::string expected;
  {
    Writer dst(output.sink());
    for (int i = 0; expected.size() < 3 * kWriteBlock + 100; ++i) {
      const RecordScope<16> record(dst);
      const std::string text = std::to_string(i) + ' ';
      dst.Write(text);
      expected += text;
    }
  }
  EXPECT_TRUE(output.Finish());
  EXPECT_EQ(out.text, expected);
  ASSERT_EQ(out.sizes.size(), 4u);
  EXPECT_EQ(out.sizes[0], kWriteBlock);
  EXPECT_EQ(out.sizes[1], kWriteBlock);
  EXPECT_EQ(out.sizes[2], kWriteBlock);
}

TEST(Sink, ReportsALostWriteAtEveryLaterFlush) {
  ListingOutput full(0);
  Output output(full, false);
  output.sink().Write("abc");
  EXPECT_FALSE(output.Finish());
  EXPECT_FALSE(output.Finish());
}

#ifndef NDEBUG
// A record may write up to its bound; a debug build stops one that writes
// more, at the write that oversteps.
TEST(RecordScopeDeathTest, ARecordThatOverstepsItsBoundIsStopped) {
  auto write = [](std::size_t bytes) {
    StringOutput out;
    Output output(out, false);
    Writer dst(output.sink());
    const RecordScope<100> record(dst);
    dst.Write(std::string(bytes, 'x'));
  };
  write(100);
  EXPECT_DEATH(write(101), "a record wrote more than its room");
}
#endif

}  // namespace
}  // namespace io
