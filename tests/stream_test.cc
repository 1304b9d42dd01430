// The byte streams: blocks in, blocks out, and the cursors' rules.
#include "decode/stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/convert.h"

namespace vscr {
namespace {

TEST(Reader, ReadErrorIsStickyAndNotEndOfInput) {
  testing::FailingReader in("ab");
  Source source(in);
  Reader src(source);
  EXPECT_EQ(src.Get(), 'a');
  EXPECT_EQ(src.Get(), 'b');
  EXPECT_EQ(src.Get(), kEndOfInput);
  EXPECT_TRUE(source.error());
  EXPECT_FALSE(source.eof());
  EXPECT_EQ(src.Get(), kEndOfInput);
}

TEST(Reader, TakeGivesBytesAcrossBlocksAndPastTheEnd) {
  for (std::size_t block : {1u, 3u, 5u, 64u}) {
    MemoryReader in("0123456789", block);
    Source source(in);
    Reader src(source);
    EXPECT_EQ(std::string(src.Take(4), 4), "0123") << block;
    EXPECT_EQ(std::string(src.Take(4), 4), "4567") << block;
    EXPECT_EQ(std::string(src.Take(4), 4), "89\xff\xff") << block;
    EXPECT_TRUE(source.eof());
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
    MemoryReader in(c.script);
    Source source(in);
    Reader src(source);
    src.Refill();
    EXPECT_EQ(src.TakeIfNear("|X", 3), c.taken) << c.script;
    EXPECT_EQ(src.Get(), c.next) << c.script;
  }
}

// A short last block leaves the bytes of the one before it in the buffer;
// they are not part of the script.
TEST(Reader, TakeIfNearStopsWhereTheScriptEnds) {
  MemoryReader in("|X|X|X|XQ", 8);
  Source source(in);
  Reader src(source);
  for (char expected : std::string_view("|X|X|X|XQ")) EXPECT_EQ(src.Get(), expected);
  EXPECT_FALSE(src.TakeIfNear("|X", 3));
  EXPECT_EQ(src.Get(), kEndOfInput);
}

TEST(Sink, WritesTextsLongerThanABlock) {
  const std::string big(kWriteBlock * 2 + 5, 'y');
  StringWriter out;
  Sink sink(out);
  sink.Write("heading ");
  {
    Writer dst(sink);
    const RecordScope record(dst);
    dst.Write("text: ");
    dst.WriteText(big);
    dst.Put('.');
  }
  EXPECT_TRUE(sink.Flush());
  EXPECT_EQ(out.text, "heading text: " + big + ".");
}

// Keeps the size of every write.
class BlockRecorder : public StringWriter {
 public:
  std::vector<std::size_t> sizes;

 protected:
  bool Write(const char* data, std::size_t n) override {
    sizes.push_back(n);
    return StringWriter::Write(data, n);
  }
};

// Every write but the last is one whole block, however the records fell
// across the block's end.
TEST(Sink, WritesWholeBlocks) {
  BlockRecorder out;
  Sink sink(out);
  std::string expected;
  {
    Writer dst(sink);
    for (int i = 0; expected.size() < 3 * kWriteBlock + 100; ++i) {
      const RecordScope record(dst);
      const std::string text = std::to_string(i) + ' ';
      dst.Write(text);
      expected += text;
    }
  }
  EXPECT_TRUE(sink.Flush());
  EXPECT_EQ(out.text, expected);
  ASSERT_EQ(out.sizes.size(), 4u);
  EXPECT_EQ(out.sizes[0], kWriteBlock);
  EXPECT_EQ(out.sizes[1], kWriteBlock);
  EXPECT_EQ(out.sizes[2], kWriteBlock);
}

class FullWriter : public CopyingWriter {
 protected:
  bool Write(const char*, std::size_t) override { return false; }
};

TEST(Sink, ReportsALostWriteAtEveryLaterFlush) {
  FullWriter out;
  Sink dst(out);
  dst.Write("abc");
  EXPECT_FALSE(dst.Flush());
  EXPECT_FALSE(dst.Flush());
}

#ifndef NDEBUG
// A record may write up to kRecordRoom bytes; a debug build stops one that
// writes more, at the write that oversteps.
TEST(RecordScopeDeathTest, ARecordThatOverstepsItsRoomIsStopped) {
  const std::string half(kRecordRoom / 2, 'x');
  EXPECT_EQ(testing::Written([&](Writer& dst) {
              dst.Write(half);
              dst.Write(half);
            }).size(),
            kRecordRoom);
  EXPECT_DEATH(testing::Written([&](Writer& dst) {
                 dst.Write(half);
                 dst.Write(half);
                 dst.Put('!');
               }),
               "a record wrote more than its room");
}
#endif

}  // namespace
}  // namespace vscr
