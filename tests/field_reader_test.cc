#include "vscr/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/convert.h"
#include "io/memory.h"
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
    io::MemoryInput in(c.digits);
    io::Input input(in, false);
    Source& source = input.source();
    Reader src(source);
    EXPECT_EQ(MegaNum(src, c.width), c.value) << '"' << c.digits << "\" width " << c.width;
  }
}

TEST(MegaNum, ReadsExactlyItsWidth) {
  io::MemoryInput in("0A1Z9");
  io::Input input(in, false);
  Source& source = input.source();
  Reader src(source);
  EXPECT_EQ(MegaNum(src, 2), 10);
  EXPECT_EQ(MegaNum(src, 1), 1);
  EXPECT_EQ(RawChar(src), 'Z');
  Skip(src, 1);
  EXPECT_EQ(RawChar(src), kEndOfInput);
  EXPECT_TRUE(source.eof());
}

}  // namespace
}  // namespace vscr
