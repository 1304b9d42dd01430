// A SAUCE record at a script's end in every format: a line of the text
// listing, an object of JSON Lines, nothing in the check unless the record
// is damaged.
#include <gtest/gtest.h>

#include <string>

#include "io/memory.h"
#include "ripdump/in_memory.h"
#include "tests/sauce.h"

namespace ripdump {
namespace {

using testing_sauce::Comments;
using testing_sauce::Record;

struct Case {
  std::string script;
  std::string text, json, check;  // the listing's last lines, after the commands
};

// Each script lists as the case says, after its one COLOR, however it
// arrives; the check counts a damaged record for its exit status.
void ExpectListed(const Case& c, FileLabel file = {"a.rip", false}, const Choices& choices = {}) {
  for (std::size_t block : {std::size_t{1}, std::size_t{7}, kReadBlock}) {
    SCOPED_TRACE("blocks of " + std::to_string(block));
    const std::string text = List(c.script, "text", block, file, choices);
    ASSERT_TRUE(text.starts_with(file.show ? "a.rip:1:" : "1:") || !choices.line_numbers) << text;
    EXPECT_EQ(text.substr(text.find('\n') + 1), c.text);
    const std::string json = List(c.script, "json", block, file);
    EXPECT_EQ(json.substr(json.find('\n') + 1), c.json);
    EXPECT_EQ(List(c.script, "check", block, file), c.check);
  }
  io::MemoryInput in(c.script);
  EXPECT_EQ(ListFrom(in, "check", file).faults, c.check.empty() ? 0u : 1u);
}

const std::string kNumbers =
    R"("file_size": 10000, "data_type": 1, "file_type": 3, "tinfo1": 640, "tinfo2": 350, )"
    R"("tinfo3": 16, "tinfo4": 0, )";

TEST(RipdumpSauce, ARecordInEveryFormat) {
  const Case cases[] = {
      {"!|c0F\n" + Record("Succotash"),
       "2: SAUCE title:\"Succotash\" author:\"Artist\" group:\"Group\" date:1996-08-24\n",
       R"({"offset": 6, "line": 2, "cmd": null, "name": "SAUCE", "title": "Succotash", )"
       R"("author": "Artist", "group": "Group", "date": "19960824", )" +
           kNumbers + R"("comments": [], "flags": 0, "tinfos": ""})" + "\n",
       ""},
      // The comment lines, and a Ctrl-Z before them; a command line that
      // runs into them ends there.
      {"!|c0F\r\n\x1a" + Comments({"one", " two "}) + Record("Art", 2),
       "2: SAUCE title:\"Art\" author:\"Artist\" group:\"Group\" date:1996-08-24 comments:\"one\" "
       "\" two\"\n",
       R"({"offset": 141, "line": 2, "cmd": null, "name": "SAUCE", "title": "Art", )"
       R"("author": "Artist", "group": "Group", "date": "19960824", )" +
           kNumbers + R"("comments": ["one", " two"], "flags": 0, "tinfos": ""})" + "\n",
       ""},
      // Texts escaped as each format escapes the script's texts; a date
      // that is not CCYYMMDD as it stands.
      {"!|c0F" + Record("\"Hi\" \\ \xb0\x7f", 0, "1996"),
       "1: SAUCE title:\"\\\"Hi\\\" \\\\ ░\\x7f\" author:\"Artist\" group:\"Group\" "
       "date:\"1996\"\n",
       R"({"offset": 5, "line": 1, "cmd": null, "name": "SAUCE", "title": "\"Hi\" \\ ░)"
       "\x7f"
       R"(", "author": "Artist", "group": "Group", "date": "1996", )" +
           kNumbers + R"("comments": [], "flags": 0, "tinfos": ""})" + "\n",
       ""},
  };
  for (const Case& c : cases) ExpectListed(c);
}

TEST(RipdumpSauce, TheFileAndTheLineNumber) {
  const std::string script = "!|c0F\n" + Record("Art");
  ExpectListed({script,
                "a.rip:2: SAUCE title:\"Art\" author:\"Artist\" group:\"Group\" "
                "date:1996-08-24\n",
                R"({"file": "a.rip", "offset": 6, "line": 2, "cmd": null, "name": "SAUCE", )"
                R"("title": "Art", "author": "Artist", "group": "Group", "date": "19960824", )" +
                    kNumbers + R"("comments": [], "flags": 0, "tinfos": ""})" + "\n",
                ""},
               {"a.rip", true});
  Choices unnumbered;
  unnumbered.line_numbers = false;
  EXPECT_EQ(List(script, "text", kReadBlock, {"a.rip", false}, unnumbered),
            "COLOR WHITE\nSAUCE title:\"Art\" author:\"Artist\" group:\"Group\" date:1996-08-24\n");
  EXPECT_EQ(List(script, "text", kReadBlock, {"a.rip", true}, unnumbered),
            "a.rip: COLOR WHITE\na.rip: SAUCE title:\"Art\" author:\"Artist\" group:\"Group\" "
            "date:1996-08-24\n");
}

// A record with bytes after it is script, and not listed; one that
// announces comments it lacks is listed without them. The check names
// either at the byte that is wrong.
TEST(RipdumpSauce, TheCheckNamesADamagedRecord) {
  const Case cases[] = {
      {"!|c0F\n\x1a" + Record("Art") + "\n", "", "",
       "a.rip:2:130: SAUCE: damaged record: 1 byte after it, LF (0x0A), so it is read as "
       "script\n"},
      {"!|c0F\n" + Record("Art") + "\r\n", "", "",
       "a.rip:2:129: SAUCE: damaged record: 2 bytes after it, the first CR (0x0D), so it is read "
       "as script\n"},
      {"!|c0F\n" + Comments({"one"}) + Record("Art", 2),
       "2: SAUCE title:\"Art\" author:\"Artist\" group:\"Group\" date:1996-08-24\n",
       R"({"offset": 75, "line": 2, "cmd": null, "name": "SAUCE", "title": "Art", )"
       R"("author": "Artist", "group": "Group", "date": "19960824", )" +
           kNumbers + R"("comments": [], "flags": 0, "tinfos": ""})" + "\n",
       "a.rip:2:174: SAUCE: damaged record: 2 comment lines announced, and no whole comment "
       "block before it\n"},
  };
  for (const Case& c : cases) ExpectListed(c);
}

}  // namespace
}  // namespace ripdump
