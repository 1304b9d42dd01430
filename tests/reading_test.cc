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
#include "tests/sauce.h"

namespace reading {
namespace {

using testing_sauce::Comments;
using testing_sauce::Record;

// The example consumer: how many commands of each row and of none, the
// raw text, each run of it after its offset, and the metadata at the end.
struct Counter {
  std::array<int, kCommandCount> rows{};
  int unknown = 0;
  std::string text;
  std::optional<Sauce> sauce, damaged;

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
    if (summary.damaged_sauce) damaged = *summary.damaged_sauce;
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

// Where the metadata at a file's end begins, what its record holds, and
// what is wrong with a damaged one: a few bytes of padding after it leave
// it script, comment lines announced and not there leave it without.
TEST(Reading, MetadataAtTheEnd) {
  struct Case {
    std::string file;
    std::size_t script;  // bytes before the metadata
    std::vector<std::string> comments;
    SauceDamage damage = SauceDamage::kNone;
    std::string after;  // the bytes after a record short of the end
  };
  const std::string r = Record("Succotash");
  const std::string r2 = Record("Succotash", 2);
  const std::string pad(kMostAfter, ' ');
  const Case cases[] = {
      {"!|c01\n", 6, {}, SauceDamage::kNone, ""},
      {"!|c01\n" + r, 6, {}, SauceDamage::kNone, ""},
      {"!|c01\n\x1a" + r, 6, {}, SauceDamage::kNone, ""},
      {"!|c01\n\x1a\x1a" + r, 7, {}, SauceDamage::kNone, ""},  // one Ctrl-Z only
      // A record not at the end is script; after it line ends, NULs,
      // spaces or Ctrl-Z, up to kMostAfter, damage it.
      {"!|c01\n" + r + "\n", 6 + r.size() + 1, {}, SauceDamage::kBytesAfter, "\n"},
      {r + "\r\n", r.size() + 2, {}, SauceDamage::kBytesAfter, "\r\n"},
      {r + std::string("\0\x1a ", 3),
       r.size() + 3,
       {},
       SauceDamage::kBytesAfter,
       std::string("\0\x1a ", 3)},
      {r + pad, r.size() + pad.size(), {}, SauceDamage::kBytesAfter, pad},
      {r + pad + " ", r.size() + pad.size() + 1, {}, SauceDamage::kNone, ""},
      {r + "x", r.size() + 1, {}, SauceDamage::kNone, ""},
      {r + "\nx", r.size() + 2, {}, SauceDamage::kNone, ""},
      {"!|c01\n\x1a" + Comments({"one", "two"}) + r2, 6, {"one", "two"}, SauceDamage::kNone, ""},
      // The comment block not whole: none, and the record damaged.
      {"!|c01\n" + Comments({"one"}) + r2, 6 + 5 + 64, {}, SauceDamage::kNoComments, ""},
      {r2, 0, {}, SauceDamage::kNoComments, ""},
      {r, 0, {}, SauceDamage::kNone, ""},
      {r.substr(1), r.size() - 1, {}, SauceDamage::kNone, ""},
  };
  for (const Case& c : cases) {
    Sauce sauce;
    EXPECT_EQ(FindMetadata(c.file, sauce), c.script) << c.file;
    EXPECT_EQ(sauce.damage, c.damage) << c.file;
    EXPECT_EQ(sauce.after, c.after) << c.file;
    if (c.script == c.file.size() && c.damage == SauceDamage::kNone) continue;
    EXPECT_EQ(sauce.title, "Succotash");
    EXPECT_EQ(sauce.author, "Artist");
    EXPECT_EQ(sauce.group, "Group");
    EXPECT_EQ(sauce.date, "19960824");
    EXPECT_EQ(sauce.file_size, 10000u);
    EXPECT_EQ(sauce.file_type, 3);
    EXPECT_EQ(sauce.tinfo, (std::array<std::uint16_t, 4>{640, 350, 16, 0}));
    EXPECT_EQ(sauce.comments, c.comments);
    EXPECT_EQ(sauce.announced, c.file.find(r2) == std::string::npos ? 0 : 2);
  }
}

// A damaged record comes with the end, with where the byte that is wrong
// stands: the first after the record, or its count of comment lines;
// however the input arrives, and however far back its line starts.
TEST(Reading, ADamagedRecordAndWhereItIsWrong) {
  struct Case {
    std::string file;
    SauceDamage damage;
    std::uint64_t offset, line, column;
    bool read;  // the record is the metadata all the same
  };
  const std::string r = Record("Art");
  const std::string r1 = Record("Art", 1);
  const std::string wide(100000, 'x');
  const Case cases[] = {
      {"!|c01\n\x1a" + r + "\n", SauceDamage::kBytesAfter, 7 + 128, 2, 130, false},
      {"ab\r\n" + r + "\r\n", SauceDamage::kBytesAfter, 4 + 128, 2, 129, false},
      {"!|c01\n\n" + r1, SauceDamage::kNoComments, 7 + 104, 3, 105, true},
      {"a\n" + wide + r + "\n", SauceDamage::kBytesAfter, 2 + wide.size() + 128, 2,
       wide.size() + 129, false},
      {wide + "\n" + r1, SauceDamage::kNoComments, wide.size() + 1 + 104, 2, 105, true},
  };
  for (const Case& c : cases) {
    for (Size size : {Size::kKnown, Size::kUnknown}) {
      for (std::size_t block : {std::size_t{1}, std::size_t{7}, kReadBlock}) {
        if (block == 1 && c.file.size() > 1000) continue;
        const Counter counter = Count(c.file, block, size);
        ASSERT_TRUE(counter.damaged) << block;
        EXPECT_EQ(counter.damaged->damage, c.damage);
        EXPECT_EQ(counter.damaged->damage_at.offset, c.offset);
        EXPECT_EQ(counter.damaged->damage_at.line, c.line);
        EXPECT_EQ(counter.damaged->damage_at.column, c.column) << block;
        EXPECT_EQ(counter.sauce.has_value(), c.read);
        EXPECT_EQ(counter.damaged->title, "Art");
      }
    }
  }
  EXPECT_FALSE(Count("!|c01\n" + r).damaged);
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

// The script is given in the blocks its source gave, held back only, so
// that the reading meets the ends of blocks where it would without the
// metadata's look at the end; cut where the metadata begins.
TEST(Reading, TheScriptComesInTheSourcesBlocks) {
  const std::string script(100, 'x');
  for (const std::string& file : {script, script + "\x1a" + Record("Art")}) {
    for (Size size : {Size::kKnown, Size::kUnknown}) {
      io::MemoryInput sized(file, 7);
      testing_doubles::ScriptInput unsized(file, 7);
      io::Input input(size == Size::kKnown ? static_cast<io::BlockInput&>(sized) : unsized, false);
      ScriptBeforeMetadata before(input.source());
      std::vector<long> blocks;
      for (io::InputBlock b = before.Next(); b.size > 0; b = before.Next())
        blocks.push_back(b.size);
      std::vector<long> expected(14, 7);
      expected.push_back(2);
      EXPECT_EQ(blocks, expected) << file.size();
    }
  }
}

}  // namespace
}  // namespace reading
