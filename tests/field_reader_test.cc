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
      {"a0", 2, 42 * 36},  // lower case is not folded
      {"z", 1, 67},
      {"|0", 2, (124 - 55) * 36},  // a "|" inside a field is a digit
      {"\r\n", 2, (13 - 55) * 36 + (10 - 55)},
      {"\x80", 1, -183},  // bytes above 127 count as signed
      {"\xff", 1, -56},
      {"", 1, -56},           // end of input counts as code -1
      {"5", 2, 5 * 36 - 56},  // the field runs into the end of input
      {"\xff\xff\xff\xff\xff", 5, -56 * (1679616 + 46656 + 1296 + 36 + 1)},
  };
  for (const MegaNumCase& c : cases) {
    MemoryReader in(c.digits);
    Source source(in);
    Reader src(source);
    EXPECT_EQ(MegaNum(src, c.width), c.value) << '"' << c.digits << "\" width " << c.width;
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
    EXPECT_EQ(testing::Written([&](Writer& dst) { CopyText(src, dst, *c.stop, c.push_back); }),
              c.copied)
        << c.script;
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
    EXPECT_EQ(
        testing::Written([&](Writer& dst) { CopyText(src, dst, kLineOrBar, PushBack::kYes); }),
        text)
        << "block " << block;
    EXPECT_EQ(src.Get(), '|');
    EXPECT_EQ(src.Get(), '#');
  }
}

}  // namespace
}  // namespace vscr
