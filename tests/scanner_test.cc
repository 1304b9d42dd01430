#include "decode/scanner.h"

#include <gtest/gtest.h>

#include <string>

#include "decode/field_reader.h"
#include "tests/convert.h"

namespace vscr {
namespace {

using testing::ConvertWith;

struct ScanCase {
  std::string script;
  std::string listing;
};

TEST(ScanScript, NameOnlyRecordsAndEverythingElsePassedOver) {
  const CommandTable name_only;  // no translators added
  const ScanCase cases[] = {
      {"", ""},
      {"no commands at all\r\n", ""},
      {"|#", "\nNO_MORE:"},
      {"|#|#|#", "\nNO_MORE:\nNO_MORE:\nNO_MORE:"},
      {"!|*|1T00001010|1E|1K|#", "\nRESET_WINDOW:\nBEGIN_TEXT:\nEND_TEXT:\nKILL_MOUSE:\nNO_MORE:"},
      {"|L00001010|#", "\nNO_MORE:"},  // a letter without a row is passed over
      {"||#", ""},                      // the second "|" is the letter
      {"|Z|1Z|#", "\nNO_MORE:"},
      {"|", ""},
      {"|1", ""},
      {"|1#|#", "\nNO_MORE:"},  // "#" has no level-1 row
      {"|T|E|K|1*", ""},        // letters count at their own level only
      {"\x1a|#\x1a|*", "\nNO_MORE:\nRESET_WINDOW:"},  // byte 26 is ordinary
      {"|t|1t", ""},            // letters are case-sensitive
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
    const testing::Conversion got = ConvertWith(c.script, name_only);
    EXPECT_EQ(got.listing, c.listing) << c.script;
    EXPECT_EQ(got.end, ScanEnd::kEndOfScript) << c.script;
  }
}

void Counter(Reader& src, Writer& dst) {
  dst.Write("\nCOUNT:");
  dst.Number(src.Get());
}

TEST(ScanScript, TranslatorsAreRowsAddedToTheTable) {
  CommandTable table;
  const CommandRow rows[] = {kCommand<0, 'q', Counter>, kCommand<1, 'q', Counter>};
  table.Add(rows);
  // A translator's fields are not commands, even when they hold a "|".
  EXPECT_EQ(ConvertWith("|qA|1q|x", table).listing, "\nCOUNT:65\nCOUNT:124");
  EXPECT_EQ(ConvertWith("|q", table).listing, "\nCOUNT:-1");
}

TEST(ScanScript, ReadErrorEndsTheListingWithAMessage) {
  const CommandTable name_only;
  for (std::string script : {"", "|#", "|#|*", "|#|"}) {
    testing::FailingReader in(script);
    StringWriter out;
    EXPECT_EQ(testing::RunScan(in, out, name_only).end, ScanEnd::kReadError) << script;
    std::string expected;
    for (char c : script) expected += c == '#' ? "\nNO_MORE:" : c == '*' ? "\nRESET_WINDOW:" : "";
    EXPECT_EQ(out.text, expected + "\nError reading file!") << script;
  }
}

TEST(ScanScript, ReadErrorInsideACommandIsStillAnError) {
  // The error is met while the translator reads its fields; it is reported
  // rather than taken for the end of the script.
  testing::FailingReader in("|L0000");
  StringWriter out;
  EXPECT_EQ(testing::RunScan(in, out).end, ScanEnd::kReadError);
  EXPECT_EQ(out.text, "\nLINE: [0,0] to [-2072,-2072]\nError reading file!");
}

}  // namespace
}  // namespace vscr
