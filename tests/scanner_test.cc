#include "vscr/scanner.h"

#include <gtest/gtest.h>

#include <string>

#include "io/memory.h"
#include "tests/convert.h"
#include "vscr/commands.h"
#include "vscr/field_reader.h"
#include "vscr/listing_text.h"
#include "vscr/record.h"

namespace vscr {
namespace {

using testing::ConvertWith;

// The records of their name alone, and nothing else.
constexpr CommandRow kNameOnlyRows[] = {
    Command<0, '#', NameOnly<"NO_MORE">>,    Command<0, '*', NameOnly<"RESET_WINDOW">>,
    Command<1, 'T', NameOnly<"BEGIN_TEXT">>, Command<1, 'E', NameOnly<"END_TEXT">>,
    Command<1, 'K', NameOnly<"KILL_MOUSE">>,
};
constexpr CommandTable kNameOnly{kNameOnlyRows};

struct ScanCase {
  std::string script;
  std::string listing;
};

TEST(ScanScript, NameOnlyRecordsAndEverythingElsePassedOver) {
  const ScanCase cases[] = {
      {"", ""},
      {"no commands at all\r\n", ""},
      {"|#", "\nNO_MORE:"},
      {"|#|#|#", "\nNO_MORE:\nNO_MORE:\nNO_MORE:"},
      {"!|*|1T00001010|1E|1K|#", "\nRESET_WINDOW:\nBEGIN_TEXT:\nEND_TEXT:\nKILL_MOUSE:\nNO_MORE:"},
      {"|L00001010|#", "\nNO_MORE:"},  // a letter without a row is passed over
      {"||#", ""},                     // the second "|" is the letter
      {"|Z|1Z|#", "\nNO_MORE:"},
      {"|", ""},
      {"|1", ""},
      {"|1#|#", "\nNO_MORE:"},                        // "#" has no level-1 row
      {"|T|E|K|1*", ""},                              // letters count at their own level only
      {"\x1a|#\x1a|*", "\nNO_MORE:\nRESET_WINDOW:"},  // byte 26 is ordinary
      {"|t|1t", ""},                                  // letters are case-sensitive
      // A command repeated at once, at either level, and a near miss.
      {"|1K|1K|K|1K|1", "\nKILL_MOUSE:\nKILL_MOUSE:\nKILL_MOUSE:"},
      {"|*|*1|*", "\nRESET_WINDOW:\nRESET_WINDOW:\nRESET_WINDOW:"},
      // Repeated across a line break, a longer gap, and into another command.
      {"|*\r\n!|*abc|*abcd|*|", "\nRESET_WINDOW:\nRESET_WINDOW:\nRESET_WINDOW:\nRESET_WINDOW:"},
      {"|1K\r\n!|1K\r\n!|K\r|1K", "\nKILL_MOUSE:\nKILL_MOUSE:\nKILL_MOUSE:"},
      {"|*\r\n!|#\r\n!", "\nRESET_WINDOW:\nNO_MORE:"},
      // Another command straight after one, at either level, or a letter
      // with no row, or the end.
      {"|*|1K|Z|#|", "\nRESET_WINDOW:\nKILL_MOUSE:\nNO_MORE:"},
      {"|*||#", "\nRESET_WINDOW:"},
      {"|#|1|*", "\nNO_MORE:"},
  };
  for (const ScanCase& c : cases) {
    const testing::Conversion got = ConvertWith(c.script, kNameOnly);
    EXPECT_EQ(got.listing, c.listing) << c.script;
    EXPECT_EQ(got.end, ScanEnd::kEndOfScript) << c.script;
  }
}

// Writes the code of the byte after its letters.
struct CounterFields {
  static constexpr std::size_t kMaxSize = kMaxPairText;
  static void Write(Reader& src, Writer& dst) { WriteNumber(dst, src.Get()); }
};

TEST(ScanScript, TranslatorsAreRowsOfTheTable) {
  constexpr CommandRow rows[] = {Command<0, 'q', Record<"COUNT", CounterFields>>,
                                 Command<1, 'q', Record<"COUNT", CounterFields>>};
  constexpr CommandTable table{rows};
  // A translator's fields are not commands, even when they hold a "|".
  EXPECT_EQ(ConvertWith("|qA|1q|x", table).listing, "\nCOUNT:65\nCOUNT:124");
  EXPECT_EQ(ConvertWith("|q", table).listing, "\nCOUNT:-1");
}

TEST(ScanScript, ReadErrorEndsTheScanAfterWhatWasRead) {
  const ScanCase cases[] = {
      {"", ""},
      {"|#", "\nNO_MORE:"},
      {"|#|*", "\nNO_MORE:\nRESET_WINDOW:"},
      {"|#|", "\nNO_MORE:"},
  };
  for (const ScanCase& c : cases) {
    auto in = testing::FailingInput(c.script);
    io::StringOutput out;
    EXPECT_EQ(testing::RunScan(in, out, kNameOnly).end, ScanEnd::kReadError) << c.script;
    EXPECT_EQ(out.text, c.listing) << c.script;
  }
}

// The listing then ends with a line that says so.
TEST(WriteRecords, ReadErrorEndsTheListingWithAMessage) {
  const ScanCase cases[] = {
      {"", "\nError reading file!"},
      {"|#|*", "\nNO_MORE:\nRESET_WINDOW:\nError reading file!"},
      // The error is met while the translator reads its fields; it is
      // reported rather than taken for the end of the script.
      {"|L0000", "\nLINE: [0,0] to [-2072,-2072]\nError reading file!"},
  };
  for (const ScanCase& c : cases) {
    auto in = testing::FailingInput(c.script);
    io::StringOutput out;
    EXPECT_EQ(testing::RunListing(in, out).end, ScanEnd::kReadError) << c.script;
    EXPECT_EQ(out.text, c.listing) << c.script;
  }
}

}  // namespace
}  // namespace vscr
