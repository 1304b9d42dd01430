// Numbers and fields as the listing shows them.
#include "translate/listing_text.h"

#include <gtest/gtest.h>

#include <string>

#include "decode/field_reader.h"
#include "tests/convert.h"

namespace vscr {
namespace {

// Two-character fields are looked up by their two bytes at once; that must
// agree with reading the digits one by one, and so must the decimal text,
// whether it comes from the value or straight from the two bytes.
TEST(Pairs, APairOfAnyTwoBytesIsItsTwoDigits) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char pair[] = {static_cast<char>(first), static_cast<char>(second)};
      MemoryReader one_by_one(std::string_view(pair, 2));
      Source source(one_by_one);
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

}  // namespace
}  // namespace vscr
