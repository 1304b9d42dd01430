// Numbers, fields and copied text as the listing shows them.
#include "vscr/listing_text.h"

#include <gtest/gtest.h>

#include <string>

#include "io/convert.h"
#include "io/memory.h"
#include "tests/convert.h"
#include "vscr/field_reader.h"

namespace vscr {
namespace {

// Two-character fields are looked up by their two bytes at once; that must
// agree with reading the digits one by one, and so must the decimal text,
// whether it comes from the value or straight from the two bytes.
TEST(Pairs, APairOfAnyTwoBytesIsItsTwoDigits) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char pair[] = {static_cast<char>(first), static_cast<char>(second)};
      io::MemoryInput one_by_one(std::string_view(pair, 2));
      io::Input input(one_by_one, false);
      Source& source = input.source();
      Reader src(source);
      const int high = MegaNum(src, 1);
      const int value = high * 36 + MegaNum(src, 1);
      ASSERT_EQ(PairValue(pair), value) << first << ' ' << second;

      const std::string written = testing::Written([&](Writer& dst) {
        WriteNumber(dst, PairValue(pair));
        WritePair(dst, pair, Comma::kKeep);
        WritePair(dst, pair, Comma::kDrop);
      });
      const std::string text = std::to_string(value);
      ASSERT_EQ(written, text + text + "," + text) << first << ' ' << second;
    }
  }
}

TEST(Numbers, InsideAndOutsideTheTable) {
  const std::string written = testing::Written([](Writer& dst) {
    for (int v : {0, 9, 10, 1295, 1296, -1, -999, -1000, kPairMin, kPairMin - 1, kPairMax,
                  kPairMax + 1, 2147483647, -2147483647 - 1}) {
      WriteNumber(dst, v);
      dst.Put(' ');
    }
  });
  EXPECT_EQ(written,
            "0 9 10 1295 1296 -1 -999 -1000 -6771 -6772 2664 2665 2147483647 -2147483648 ");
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
    io::MemoryInput in(c.script);
    io::Input input(in, false);
    Source& source = input.source();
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
    io::MemoryInput in(script, block);
    io::Input input(in, false);
    Source& source = input.source();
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
