#include "decode/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/convert.h"

namespace vscr {
namespace {

struct MegaNumCase {
  std::string digits;
  int width;
  int value;
};

TEST(MegaNum, DecodesEveryKindOfCharacter) {
  const MegaNumCase cases[] = {
      {"0A", 2, 10},
      {"10", 2, 36},
      {"ZZ", 2, 1295},
      {"00", 2, 0},
      {"Z", 1, 35},
      {"9", 1, 9},
      {"ZZZZZ", 5, 60466175},
      {"10000", 5, 1679616},
      {"a0", 2, 42 * 36},        // lower case is not folded
      {"z", 1, 67},
      {"|0", 2, (124 - 55) * 36},  // a "|" inside a field is a digit
      {"\r\n", 2, (13 - 55) * 36 + (10 - 55)},
      {"\x80", 1, -183},         // bytes above 127 count as signed
      {"\xff", 1, -56},
      {"", 1, -56},              // end of input counts as code -1
      {"5", 2, 5 * 36 - 56},     // the field runs into the end of input
      {"\xff\xff\xff\xff\xff", 5, -56 * (1679616 + 46656 + 1296 + 36 + 1)},
  };
  for (const MegaNumCase& c : cases) {
    MemoryReader in(c.digits);
    Source source(in);
    Reader src(source);
    EXPECT_EQ(MegaNum(src, c.width), c.value) << '"' << c.digits << "\" width " << c.width;
  }
}

// Two-character fields are looked up by their two bytes at once; that must
// agree with reading the digits one by one, and so must the decimal text,
// whether it comes from the value or straight from the two bytes.
TEST(MegaNum, APairOfAnyTwoBytesIsItsTwoDigits) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char pair[] = {static_cast<char>(first), static_cast<char>(second)};
      MemoryReader one_by_one(std::string_view(pair, 2));
      Source source(one_by_one);
      Reader src(source);
      const int high = MegaNum(src, 1);
      const int value = high * 36 + MegaNum(src, 1);
      ASSERT_EQ(PairValue(pair), value) << first << ' ' << second;

      StringWriter out;
      {
        Sink sink(out);
        {
          Writer dst(sink);
          dst.TabledNumber(PairValue(pair));
          WritePair(pair, dst);
          WritePair(pair, dst);
          dst.Unput();
        }
        sink.Flush();
      }
      const std::string text = std::to_string(value);
      ASSERT_EQ(out.text, text + text + "," + text) << first << ' ' << second;
    }
  }
}

TEST(MegaNum, ReadsExactlyItsWidth) {
  MemoryReader in("0A1Z9");
  Source source(in);
  Reader src(source);
  EXPECT_EQ(MegaNum(src, 2), 10);
  EXPECT_EQ(MegaNum(src, 1), 1);
  EXPECT_EQ(RawChar(src), 'Z');
  Skip(src, 1);
  EXPECT_EQ(RawChar(src), kEndOfInput);
  EXPECT_TRUE(source.eof());
}

struct CopyCase {
  std::string script;
  const Terminators* stop;
  PushBack push_back;
  std::string copied;
  int next;  // what the next read yields
};

TEST(CopyText, EndsAtTerminatorOrEndOfInput) {
  const CopyCase cases[] = {
      {"Hello world\r\n!", &kLineOrBar, PushBack::kYes, "Hello world", '\r'},
      {"Hi|L", &kLineOrBar, PushBack::kYes, "Hi", '|'},
      {"|L", &kLineOrBar, PushBack::kYes, "", '|'},
      {"a\nb", &kLineOrBar, PushBack::kYes, "a", '\n'},
      {"to the end", &kLineOrBar, PushBack::kYes, "to the end", kEndOfInput},
      {"", &kLineOrBar, PushBack::kYes, "", kEndOfInput},
      {"x\\|y", &kLineOrBar, PushBack::kYes, "x\\", '|'},  // no escapes
      {"!^\x80\xff|", &kLineOrBar, PushBack::kYes, "!^\x80\xff", '|'},
      {"GO|1^M", &kLineOrCaret, PushBack::kNo, "GO|1", 'M'},
      {"GO\r\nX", &kLineOrCaret, PushBack::kNo, "GO", '\n'},
      {"^M", &kLineOrCaret, PushBack::kNo, "", 'M'},
  };
  for (const CopyCase& c : cases) {
    MemoryReader in(c.script);
    Source source(in);
    Reader src(source);
    StringWriter out;
    Sink sink(out);
    {
      Writer dst(sink);
      CopyText(src, dst, *c.stop, c.push_back);
    }
    sink.Flush();
    EXPECT_EQ(out.text, c.copied) << c.script;
    EXPECT_EQ(src.Get(), c.next) << c.script;
  }
}

TEST(CopyText, RunsAcrossBlocks) {
  // A run longer than the read buffer, ended by a terminator in a later block.
  const std::string text(3 * kReadBlock + 17, 'x');
  for (std::size_t block : {std::size_t{1}, std::size_t{7}, kReadBlock}) {
    const std::string script = text + "|#";
    MemoryReader in(script, block);
    Source source(in);
    Reader src(source);
    StringWriter out;
    Sink sink(out);
    {
      Writer dst(sink);
      CopyText(src, dst, kLineOrBar, PushBack::kYes);
    }
    sink.Flush();
    EXPECT_EQ(out.text, text) << "block " << block;
    EXPECT_EQ(src.Get(), '|');
    EXPECT_EQ(src.Get(), '#');
  }
}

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

TEST(Reader, TakeIfNearFindsWhatFollowsWithinItsGap) {
  struct Case {
    std::string script;
    bool taken;
    int next;  // the byte read after the attempt
  };
  const Case cases[] = {
      {"|Xa", true, 'a'},  {"\r\n!|Xa", true, 'a'}, {"\r\n!|La", false, '|'},
      {"abcd|Xa", false, 'a'}, {"|", false, '|'}, {"", false, kEndOfInput},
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

TEST(Sink, WritesNumbersAndLongTexts) {
  StringWriter out;
  Sink sink(out);
  const std::string big(kWriteBlock * 2 + 5, 'y');
  {
    Writer dst(sink);
    for (int v : {0, 9, 10, 1295, 1296, -1, -999, -1000, -6771, -6772, 2664, 2665, 2147483647,
                  -2147483647 - 1}) {
      dst.Number(v);
      dst.Put(' ');
    }
  }
  sink.Write(big);
  EXPECT_TRUE(sink.Flush());
  EXPECT_EQ(out.text,
            "0 9 10 1295 1296 -1 -999 -1000 -6771 -6772 2664 2665 2147483647 -2147483648 " + big);
}

// Keeps the size of every write.
class BlockRecorder : public StringWriter {
 public:
  bool Write(const char* data, std::size_t n) override {
    sizes.push_back(n);
    return StringWriter::Write(data, n);
  }
  std::vector<std::size_t> sizes;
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
      dst.Number(i);
      dst.Put(' ');
      dst.MakeRoom();
      expected += std::to_string(i) + ' ';
    }
  }
  EXPECT_TRUE(sink.Flush());
  EXPECT_EQ(out.text, expected);
  ASSERT_EQ(out.sizes.size(), 4u);
  EXPECT_EQ(out.sizes[0], kWriteBlock);
  EXPECT_EQ(out.sizes[1], kWriteBlock);
  EXPECT_EQ(out.sizes[2], kWriteBlock);
}

class FullWriter : public ByteWriter {
 public:
  bool Write(const char*, std::size_t) override { return false; }
};

TEST(Sink, ReportsALostWriteAtEveryLaterFlush) {
  FullWriter out;
  Sink dst(out);
  dst.Write("abc");
  EXPECT_FALSE(dst.Flush());
  EXPECT_FALSE(dst.Flush());
  EXPECT_TRUE(dst.failed());
}

}  // namespace
}  // namespace vscr
