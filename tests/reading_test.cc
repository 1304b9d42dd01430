// The reading as a library: a consumer of its own, counting each command
// and keeping the raw text, as any new program that reads scripts starts.
#include "reading/reading.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/convert.h"
#include "io/memory.h"
#include "tests/doubles.h"

namespace reading {
namespace {

// The example consumer: how many commands of each row and of none, the
// raw text, each run of it after its offset, and the metadata at the end.
struct Counter {
  std::array<int, kCommandCount> rows{};
  int unknown = 0;
  std::string text;
  std::optional<Sauce> sauce;

  void OnText(std::string_view bytes, std::uint64_t offset) {
    if (text.empty() || offset != text_end) text += std::to_string(offset) + ":";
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
  void OnEnd(const Summary& summary) {
    if (summary.sauce) sauce = *summary.sauce;
  }
  std::uint64_t text_end = 0;
};
static_assert(Consumer<Counter> && !CrewConsumer<Counter>);

// An input of a known size, as a file is, or not, as a pipe is.
enum class Size { kKnown, kUnknown };

Counter Count(std::string_view script, std::size_t block = kReadBlock, Size size = Size::kKnown) {
  io::MemoryInput sized(script, block);
  testing_doubles::ScriptInput unsized(script, block);
  io::Input input(size == Size::kKnown ? static_cast<io::BlockInput&>(sized) : unsized, false);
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

// A record of the art scene's metadata: its texts padded as stored, its
// comment lines count, and the numbers of a RIPscrip screen.
std::string Record(std::string_view title, unsigned char comments = 0) {
  std::string r = "SAUCE00";
  const auto field = [&r](std::string_view text, std::size_t width, char pad = ' ') {
    r += text;
    r.append(width - text.size(), pad);
  };
  field(title, 35);
  field("Artist", 20);
  field("Group", 20);
  field("19960824", 8);
  r += std::string("\x10\x27\x00\x00\x01\x03\x80\x02\x5e\x01\x10\x00\x00\x00", 14);
  r += static_cast<char>(comments);
  r += '\0';
  field("", 22, '\0');
  return r;
}
std::string Comments(std::initializer_list<std::string_view> lines) {
  std::string block = "COMNT";
  for (std::string_view line : lines)
    block += std::string(line) + std::string(64 - line.size(), ' ');
  return block;
}

// Where the metadata at a file's end begins, and what its record holds.
TEST(Reading, MetadataAtTheEnd) {
  struct Case {
    std::string file;
    std::size_t script;  // bytes before the metadata
    std::vector<std::string> comments;
  };
  const std::string r = Record("Succotash");
  const std::string r2 = Record("Succotash", 2);
  const Case cases[] = {
      {"!|c01\n", 6, {}},
      {"!|c01\n" + r, 6, {}},
      {"!|c01\n\x1a" + r, 6, {}},
      {"!|c01\n\x1a\x1a" + r, 7, {}},                // one Ctrl-Z only
      {"!|c01\n" + r + "\n", 6 + r.size() + 1, {}},  // a record not at the end is script
      {"!|c01\n\x1a" + Comments({"one", "two"}) + r2, 6, {"one", "two"}},
      {"!|c01\n" + Comments({"one"}) + r2, 6 + 5 + 64, {}},  // the block not whole
      {r, 0, {}},
      {r.substr(1), r.size() - 1, {}},
  };
  for (const Case& c : cases) {
    Sauce sauce;
    EXPECT_EQ(FindMetadata(c.file, sauce), c.script) << c.file;
    if (c.script == c.file.size()) continue;
    EXPECT_EQ(sauce.title, "Succotash");
    EXPECT_EQ(sauce.author, "Artist");
    EXPECT_EQ(sauce.group, "Group");
    EXPECT_EQ(sauce.date, "19960824");
    EXPECT_EQ(sauce.file_size, 10000u);
    EXPECT_EQ(sauce.file_type, 3);
    EXPECT_EQ(sauce.tinfo, (std::array<std::uint16_t, 4>{640, 350, 16, 0}));
    EXPECT_EQ(sauce.comments, c.comments);
  }
}

// The reading stops where the metadata begins: a command line that runs
// to it ends there, and nothing of it is raw text; its record, with its
// offset and line, comes with the end; however the input arrives.
TEST(Reading, TheScriptEndsWhereTheMetadataBegins) {
  const std::string script = "art\n!|c01|T Hi";
  const std::string file = script + "\x1a" + Comments({"x"}) + Record("Art", 1);
  for (Size size : {Size::kKnown, Size::kUnknown}) {
    for (std::size_t block : {std::size_t{1}, std::size_t{7}, kReadBlock}) {
      const Counter c = Count(file, block, size);
      EXPECT_EQ(c.text, "0:art\n");
      EXPECT_EQ(c.rows[RowOf("TEXT")], 1);
      ASSERT_TRUE(c.sauce) << block;
      EXPECT_EQ(c.sauce->offset, file.size() - 128);
      EXPECT_EQ(c.sauce->line, 2u);
      EXPECT_EQ(c.sauce->title, "Art");
      EXPECT_EQ(c.sauce->comments, std::vector<std::string>{"x"});
    }
  }
  // Past the size that is held back, a script's blocks pass as they are.
  const std::string large = std::string(200000, '\n') + file;
  for (Size size : {Size::kKnown, Size::kUnknown}) {
    const Counter c = Count(large, kReadBlock, size);
    EXPECT_EQ(c.text.size(), std::string("0:").size() + 200000 + 4);
    ASSERT_TRUE(c.sauce);
    EXPECT_EQ(c.sauce->line, 200002u);
  }
}

}  // namespace
}  // namespace reading
