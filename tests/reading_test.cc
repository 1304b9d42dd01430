// The reading as a library: a consumer of its own, counting each command
// and keeping the raw text, as any new program that reads scripts starts.
#include "reading/reading.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/convert.h"
#include "io/memory.h"

namespace reading {
namespace {

// The example consumer: how many commands of each row, of none, and the
// raw text, each run of it after its offset.
struct Counter {
  std::array<int, kCommandCount> rows{};
  int unknown = 0;
  std::string text;
  std::uint64_t text_end = 0;
  bool ended = false;

  void OnText(std::string_view bytes, std::uint64_t offset) {
    if (offset != text_end || text.empty()) text += std::to_string(offset) + ":";
    text += bytes;
    text_end = offset + bytes.size();
  }
  struct Run {
    Counter& counter;
    template <std::size_t kRow>
    void OnRow(const Command&) {
      ++counter.rows[kRow];
    }
  };
  Run OnLine(std::uint64_t) { return {*this}; }
  void OnCommand(const Command& c) { c.row ? ++rows[kCommands.IndexOf(*c.row)] : ++unknown; }
  void OnEnd(const Summary&) { ended = true; }
};
static_assert(Consumer<Counter> && !CrewConsumer<Counter>);

Counter Count(std::string_view script, std::size_t block = kReadBlock) {
  io::MemoryInput in(script, block);
  io::Input input(in, false);
  Counter counter;
  ReadScript(counter, input.source());
  return counter;
}

TEST(Reading, ACounterSeesEveryCommandByItsRow) {
  const Counter c = Count("!|c0F|L00001010|L01010202|X0101\n!|1U0A0A1E142T00<>Go<>GO^M|$X|#");
  EXPECT_EQ(c.rows[RowOf("COLOR")], 1);
  EXPECT_EQ(c.rows[RowOf("LINE")], 2);
  EXPECT_EQ(c.rows[RowOf("PIXEL")], 1);
  EXPECT_EQ(c.rows[RowOf("BUTTON")], 1);
  EXPECT_EQ(c.rows[RowOf("NO_MORE")], 1);
  EXPECT_EQ(c.unknown, 1);
  EXPECT_TRUE(c.ended);
  static_assert(ParamOf(RowOf("LINE"), "y1") == 3 && ParamOf(RowOf("BUTTON"), "text") == 7);
}

// Raw text is every byte outside command lines, as the script holds it,
// wherever the blocks end; the line end of a command line is the command
// line's, CR LF too.
TEST(Reading, RawTextIsHandedOverWithItsOffsets) {
  struct Case {
    std::string_view script, text;
  };
  const Case cases[] = {
      {"Hello\r\n!|c01\r\nworld", "0:Hello\r\n14:world"},
      {"!|c01\nA!|c02\n", "6:A!|c02\n"},
      {"ab\x01|c01\ncd", "0:ab8:cd"},
      {"!x\n!\\\n|c01\n", "0:!x\n"},
      {"!\\\nab\n", "0:!\\\nab\n"},
      {"!|c01\r\n\r\n", "7:\r\n"},
      {"!|c01\r!|c02\r\n!|c03", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, kReadBlock}) {
      EXPECT_EQ(Count(c.script, block).text, c.text) << c.script << ", blocks of " << block;
    }
  }
}

}  // namespace
}  // namespace reading
