// Arbitrary bytes through ripdump's reading, in each of its formats. The
// first byte picks the size of the blocks the script arrives in, and
// whether the listings name the file; the rest is the script. Every
// listing is held to what is true of any script, and each one must equal
// the listing of the script arriving whole. A property that does not hold
// aborts, saying which and on what line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "io/memory.h"
#include "reading/commands.h"
#include "reading/sauce.h"
#include "ripdump/in_memory.h"
#include "ripdump/names.h"

namespace {

using Json = nlohmann::ordered_json;

// A name that JSON must escape.
constexpr std::string_view kFileName = "art/\"a\"\\b.rip";

// The views need not end in a zero byte, so both are printed by their length. As this does not
// return, the checks below may rely on what the earlier ones have established.
[[noreturn]] void Fail(std::string_view what, std::string_view line) {
  std::fprintf(stderr, "ripdump_fuzz: %.*s\n  in: %.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(line.size()), line.data());
  std::abort();
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
  // The lead byte gives the number of continuation bytes and the first bits of the code point. For
  // E2 82 AC, more is 2 and cp goes from 0x02 to 0x82 to 0x20AC.
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t more = 0;
    std::uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      cp = lead & 0x07u;
    } else {
      return false;
    }
    // A sequence needs more + 1 bytes, so one cut off by the end of the line is refused before its
    // continuation bytes are read.
    if (s.size() - i <= more) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3Fu);
    }
    // A two-byte form that is too long has lead C0 or C1, refused above. Here E0 80 80 falls to
    // the first test, and F4 90 80 80, which gives 0x110000, to the one for the upper limit.
    if ((more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += more + 1;
  }
  return true;
}

// The lines of a listing, each without its LF. Every line ends with LF and
// is UTF-8; an LF inside a record shows as a line too many, which the
// counts below catch.
std::vector<std::string_view> Lines(std::string_view listing) {
  // The lines are views into the listing, whose text must outlive them. An empty listing gives no
  // lines and is no fault.
  std::vector<std::string_view> lines;
  while (!listing.empty()) {
    const std::size_t lf = listing.find('\n');
    if (lf == std::string_view::npos) Fail("the last line does not end with LF", listing);
    const std::string_view line = listing.substr(0, lf);
    if (!IsUtf8(line)) Fail("a line is not UTF-8", line);
    lines.push_back(line);
    listing.remove_prefix(lf + 1);
  }
  return lines;
}

// `value` written back as Python's json.dumps(value, ensure_ascii=False)
// writes it: nlohmann-json escapes strings alike, only its separators differ.
void Dumps(const Json& value, std::string& out) {
  // The object keeps its keys in the order they came, so the text can be compared byte for byte.
  // {"a":1,"b":[2,3]} comes out as {"a": 1, "b": [2, 3]}.
  if (value.is_object()) {
    out += '{';
    const char* comma = "";
    for (const auto& [key, member] : value.items()) {
      out += comma;
      out += Json(key).dump();
      out += ": ";
      Dumps(member, out);
      comma = ", ";
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    const char* comma = "";
    for (const Json& element : value) {
      out += comma;
      Dumps(element, out);
      comma = ", ";
    }
    out += ']';
  } else {
    out += value.dump();
  }
}

// What the other formats are compared with, of one JSON object.
struct Record {
  std::uint64_t offset = 0;
  std::uint64_t line = 0;
  // Counted in bytes from 1. It stays 0 for the SAUCE record, which has no check line to compare
  // it with.
  std::uint64_t column = 0;
  std::string error;   // empty for a well-formed command
  bool sauce = false;  // the SAUCE record, not a command
};

// Where the script ends, before the metadata at its end, and whether a
// record there is damaged.
struct End {
  std::size_t script;
  bool sauce;
  bool damaged;
};
// Only the last kMostMetadata bytes are searched, and the place found counts from the start of
// that tail; the tail's own length means that nothing was found. With a tail of 300 in a file of
// 1000 bytes, a find at 40 puts the script's end at 740.
End EndOf(std::string_view file) {
  const std::size_t tail = std::min(file.size(), reading::kMostMetadata);
  reading::Sauce sauce;
  const std::size_t at = reading::FindMetadata(file.substr(file.size() - tail), sauce);
  return {file.size() - tail + at, at != tail, sauce.damage != reading::SauceDamage::kNone};
}

// The bound is exclusive: two base-36 digits give below = 1296, so 1295 passes and 1296 fails.
std::uint64_t Unsigned(const Json& value, std::uint64_t below, std::string_view line) {
  if (!value.is_number_unsigned()) Fail("a number is not an unsigned integer", line);
  const auto n = value.get<std::uint64_t>();
  if (n >= below) Fail("a number is wider than its digits", line);
  return n;
}

// The pointer goes into the table itself; a name that is not there gives null, which the caller
// must test.
const ripdump::CommandRow* RowNamed(std::string_view name) {
  for (const ripdump::CommandRow& row : ripdump::kCommandRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Reads through the JSON listing of `script`, checking each object.
class JsonChecker {
 public:
  // One checker serves one listing, its lines given from first to last: the offsets, the count of
  // LF bytes and the SAUCE flag carry over from line to line.
  JsonChecker(std::string_view script, bool show_file)
      : script_(script), show_file_(show_file), end_(EndOf(script)) {}

  Record Check(std::string_view line) {
    // The parsed object holds a key once, so a repeat would be lost in it. The parser's callback
    // keeps the keys as they are met, and depth 1 leaves out those of nested objects.
    std::vector<std::string> keys;  // the top level's, in order, repeats kept
    Json j;
    try {
      j = Json::parse(line.begin(), line.end(),
                      [&](int depth, Json::parse_event_t event, Json& parsed) {
                        if (depth == 1 && event == Json::parse_event_t::key)
                          keys.push_back(parsed.get<std::string>());
                        return true;
                      });
    } catch (const Json::exception& e) {
      Fail(std::string("a line is not JSON: ") + e.what(), line);
    }
    if (!j.is_object()) Fail("a line is not a JSON object", line);
    const Record r = Members(j, keys, line);
    // Writing the object back catches what parsing forgives, such as other spacing or needless
    // escapes.
    std::string again;
    Dumps(j, again);
    if (again != line) Fail("a line is not written as json.dumps writes it", line);
    return r;
  }

 private:
  // The object's members, `keys` in the order they came.
  Record Members(Json& j, const std::vector<std::string>& keys, std::string_view line) {
    // k counts the keys taken so far. Each call to key demands the next one by name, so reading
    // the members in a fixed order also checks the order they were written in.
    std::size_t k = 0;
    auto key = [&](std::string_view name) {
      if (k >= keys.size() || keys[k] != name)
        Fail("the keys are not file, offset, line, cmd, name, parameters, error", line);
      return j[keys[k++]];
    };
    if (show_file_) {
      const Json file = key("file");
      if (!file.is_string() || file.get<std::string>() != kFileName)
        Fail("the file is not named as given", line);
    }
    Record r;
    r.offset = Unsigned(key("offset"), script_.size(), line);
    // The SAUCE record is known by its place, kSauceSize bytes before the end of the file. This
    // comes before the next test, which refuses offsets in the metadata.
    if (end_.sauce && r.offset == script_.size() - reading::kSauceSize) return Sauce(j, keys, line);
    if (r.offset >= end_.script) Fail("a command in the metadata", line);
    // seen_ lets the first command stand at offset 0, which would otherwise not be greater than
    // last_offset_.
    if (seen_ && r.offset <= last_offset_) Fail("offsets do not increase", line);
    if (script_[r.offset] != '|') Fail("an offset is not at a bar", line);
    for (; counted_ < r.offset; ++counted_) {
      if (script_[counted_] == '\n') {
        ++lfs_;
        line_start_ = counted_ + 1;
      }
    }
    r.column = r.offset - line_start_ + 1;
    seen_ = true;
    last_offset_ = r.offset;
    r.line = Unsigned(key("line"), UINT64_MAX, line);
    if (r.line != lfs_ + 1) Fail("a line number is not 1 + the LF bytes before its bar", line);
    const Json cmd = key("cmd");
    if (!cmd.is_string()) Fail("cmd is not a string", line);
    const Json name = key("name");
    // The error is looked up without moving k, as it stands after the parameters. With the keys
    // offset, line, cmd, name, two parameters and error, k is 4 and params is 7 - 4 - 1 = 2.
    const bool has_error = keys.back() == "error";
    if (has_error) {
      const Json error = j["error"];
      if (!error.is_string() || error.get<std::string>().empty()) Fail("a bad error", line);
      r.error = error.get<std::string>();
    }
    const std::size_t params = keys.size() - k - (has_error ? 1 : 0);

    // Without a name there is no row to check against, so only the two faults of the introducer
    // itself are allowed, and no parameters.
    if (name.is_null()) {
      if (params != 0) Fail("parameters without a command", line);
      if (r.error != "unknown introducer" && r.error != "missing command character")
        Fail("no name, and no introducer's fault", line);
      if (r.error == "unknown introducer" &&
          ripdump::kCommands.Find(cmd.get<std::string>()) != nullptr)
        Fail("a known introducer reported unknown", line);
      return r;
    }
    if (!name.is_string()) Fail("name is neither a string nor null", line);
    // The row is found by name and then held against cmd, so a name paired with another command's
    // letters is caught.
    const ripdump::CommandRow* row = RowNamed(name.get<std::string>());
    if (row == nullptr) Fail("a name not in the table", line);
    if (cmd.get<std::string>() != row->cmd) Fail("cmd is not the named row's", line);
    const std::span<const ripdump::Param> table = row->params();
    // Fewer parameters than the row has are let through here, since a faulty command lists only
    // those before its fault; a well-formed one is held to the full count below.
    if (params > table.size()) Fail("more parameters than the row has", line);
    std::uint64_t npoints = 0;
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < params; ++i) {
      const ripdump::Param& p = table[i];
      const Json value = key(p.name);
      switch (p.kind) {
        case ripdump::Kind::kNumber: {
          // The bound is 36 to the power of the width: 1296 for two digits, 1679616 for four.
          std::uint64_t below = 1;
          for (std::size_t d = 0; d < p.width; ++d) below *= 36;
          const std::uint64_t n = Unsigned(value, below, line);
          // Kept until the list has been read, to be compared with the number of pairs in it.
          if (p.name == "npoints") npoints = n;
          break;
        }
        case ripdump::Kind::kText:
          if (!value.is_string()) Fail("a text is not a string", line);
          break;
        case ripdump::Kind::kPoints:
          if (!value.is_array()) Fail("a point list is not an array", line);
          for (const Json& point : value) {
            if (!point.is_array() || point.size() != 2) Fail("a point is not a pair", line);
            Unsigned(point[0], 36 * 36, line);
            Unsigned(point[1], 36 * 36, line);
          }
          pairs = value.size();
          break;
      }
    }
    // True only if the point list was reached. A command that failed earlier has no pairs to
    // count.
    const bool points = params > 0 && table[params - 1].kind == ripdump::Kind::kPoints;
    if (!has_error) {
      if (params != table.size()) Fail("a well-formed command lacks parameters", line);
      if (points && pairs != npoints) Fail("a point list of another length than npoints", line);
      return r;
    }
    // The fault names the first parameter not listed, or the point list
    // that stopped short.
    std::string_view param;
    // Cutting off the reason leaves the parameter's name: "too few digits for npoints" gives
    // "npoints". Other faults leave param empty and fail below.
    for (std::string_view reason : {"too few digits for ", "non-MegaNum digit in "}) {
      if (r.error.starts_with(reason)) param = std::string_view(r.error).substr(reason.size());
    }
    if (param.empty()) Fail("a command of the table with another fault", line);
    // A point list that stopped short is itself listed, with the pairs it has, so the fault is at
    // the last parameter listed; otherwise it is at the next one. With three listed that is index
    // 2 or index 3.
    const std::size_t at = points ? params - 1 : params;
    if (at >= table.size() || table[at].name != param)
      Fail("the fault is not at the first parameter not listed", line);
    if (points && pairs >= npoints) Fail("a faulty point list has all its pairs", line);
    return r;
  }

  // The SAUCE object: its keys in their order, strings and numbers.
  Record Sauce(Json& j, const std::vector<std::string>& keys, std::string_view line) {
    static const std::vector<std::string> kKeys = {
        "offset", "line",   "cmd",       "name",      "title",     "author",
        "group",  "date",   "file_size", "data_type", "file_type", "tinfo1",
        "tinfo2", "tinfo3", "tinfo4",    "comments",  "flags",     "tinfos"};
    // All the keys are compared at once, repeats included. After that the lookups by name below
    // find what they ask for and add nothing to the object.
    std::vector<std::string> want = kKeys;
    if (show_file_) want.insert(want.begin(), "file");
    if (keys != want) Fail("the SAUCE object's keys are not as fixed", line);
    if (!j["cmd"].is_null() || j["name"] != "SAUCE") Fail("the SAUCE object is misnamed", line);
    for (const char* text : {"title", "author", "group", "date", "tinfos"}) {
      if (!j[text].is_string()) Fail("a text of the SAUCE record is not a string", line);
    }
    if (!j["comments"].is_array()) Fail("the comments are not an array", line);
    if (sauce_seen_) Fail("two SAUCE objects", line);
    sauce_seen_ = true;
    Record r;
    r.offset = j["offset"].get<std::uint64_t>();
    // The count goes on from the last command's bar. line_start_ is left alone, as no column is
    // needed and no object may follow this one.
    for (; counted_ < r.offset; ++counted_) lfs_ += script_[counted_] == '\n' ? 1u : 0u;
    r.line = Unsigned(j["line"], UINT64_MAX, line);
    if (r.line != lfs_ + 1) Fail("the SAUCE line is not 1 + the LF bytes before it", line);
    r.sauce = true;
    return r;
  }

  std::string_view script_;
  bool show_file_;
  End end_;
  bool sauce_seen_ = false;
  bool seen_ = false;
  std::uint64_t last_offset_ = 0;
  std::uint64_t counted_ = 0;  // bytes looked at for LF
  // The LF bytes among the first counted_ bytes of the script.
  std::uint64_t lfs_ = 0;
  // The offset just past the last LF counted, from which columns are measured.
  std::uint64_t line_start_ = 0;
};

// Where line `line`, column `column` stands in `script`, or npos when it is
// past the script's end.
std::size_t OffsetAt(std::string_view script, std::uint64_t line, std::uint64_t column) {
  std::size_t start = 0;
  for (std::uint64_t l = 1; l < line; ++l) {
    start = script.find('\n', start);
    if (start == std::string_view::npos) return start;
    ++start;
  }
  const std::size_t at = start + column - 1;
  return at <= script.size() ? at : std::string_view::npos;
}

// A check line's place and words: FILE:LINE:COLUMN: WHAT: WORDS, the
// place at or after the command's bar, on the byte the fault names.
void CheckPlace(std::string_view check_line, const Record& r, std::string_view script,
                std::size_t script_end) {
  const std::string file = ripdump::ShownName(kFileName) + ":";
  if (!check_line.starts_with(file)) Fail("a check line does not name the file", check_line);
  std::string_view rest = check_line.substr(file.size());
  std::uint64_t line = 0, column = 0;
  // Reads digits up to the next colon and drops both from rest, so that calling it twice takes the
  // line and then the column.
  const auto number = [&](std::uint64_t& n) {
    const std::size_t colon = rest.find(':');
    if (colon == 0 || colon == std::string_view::npos) Fail("no LINE:COLUMN", check_line);
    for (char c : rest.substr(0, colon)) {
      if (c < '0' || c > '9') Fail("no LINE:COLUMN", check_line);
      n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    rest.remove_prefix(colon + 1);
  };
  number(line);
  number(column);
  // A fault on a later line may have a smaller column than the bar; columns are compared only on
  // the same line.
  if (line < r.line || (line == r.line && column < r.column))
    Fail("a fault before its command's bar", check_line);
  const std::size_t at = OffsetAt(script, line, column);
  if (at == std::string_view::npos || at > script_end) Fail("a fault past the script", check_line);
  // The end of the script counts as -1, so that a byte of the metadata after it is not taken for
  // the one at fault.
  const int b = at == script_end ? -1 : static_cast<unsigned char>(script[at]);
  const bool ends = b == -1 || b == '|' || b == '\r' || b == '\n';
  // Small letters may be at fault, since only 0 to 9 and A to Z count as digits here.
  if (r.error.starts_with("non-MegaNum digit in ") &&
      (ends || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z')))
    Fail("a byte at fault that is a digit or an end", check_line);
  if ((r.error.starts_with("too few digits for ") || r.error == "missing command character") &&
      !ends)
    Fail("a command that ended short, and no end where it points", check_line);
  if (r.error == "unknown introducer" && (at <= r.offset || ends))
    Fail("an unknown introducer not after its bar", check_line);
  const std::size_t reason = check_line.find(": " + r.error);
  if (reason == std::string_view::npos) Fail("a check line without its fault", check_line);
  // What follows must be nothing or another ": " part. Otherwise a fault naming a parameter "x"
  // would also be accepted where the line names "x1".
  const std::string_view after = check_line.substr(reason + 2 + r.error.size());
  if (!after.empty() && !after.starts_with(": ")) Fail("a fault's words run on", check_line);
}

// The JSON listing is checked against the script itself, and its records then serve as the measure
// for the other formats. Each listing is made twice, whole and in blocks, and only the whole one
// is used further.
void Check(std::string_view script, std::size_t block, bool show_file) {
  const ripdump::FileLabel file{kFileName, show_file};
  auto list = [&](std::string_view format, std::string_view name, ripdump::Choices choices = {}) {
    io::MemoryInput whole(script);
    ripdump::Listed listed = ripdump::ListFrom(whole, format, file, 0, choices);
    if (listed.summary.read_error) Fail("a read error in memory", "");
    io::MemoryInput blocks(script, block);
    if (ripdump::ListFrom(blocks, format, file, 0, choices).text != listed.text)
      Fail("the listing depends on the size of the blocks",
           std::string(name) + " listing, blocks of " + std::to_string(block));
    return listed;
  };
  const ripdump::Listed json = list("json", "JSON");
  const ripdump::Listed text = list("text", "text");
  const ripdump::Listed check = list("check", "check");
  const End end = EndOf(script);

  JsonChecker checker(script, show_file);
  std::vector<Record> records;
  std::vector<Record> errors;
  for (std::string_view line : Lines(json.text)) {
    // The SAUCE record may only come last; the count of sauces below, which looks at the last
    // record alone, relies on this.
    if (!records.empty() && records.back().sauce) Fail("an object after the SAUCE record", line);
    records.push_back(checker.Check(line));
    if (!records.back().error.empty()) errors.push_back(records.back());
  }
  const std::size_t sauces = !records.empty() && records.back().sauce ? 1 : 0;
  if (sauces != (end.sauce ? 1u : 0u)) Fail("a SAUCE record not listed, or one listed", json.text);
  // The summary counts commands only, so the SAUCE record is added before comparing with the
  // number of objects.
  if (json.summary.commands + sauces != records.size() || json.summary.malformed != errors.size())
    Fail("the summary does not count the listing", json.text);

  // The name as the formats for people show it, its backslash doubled.
  const std::string shown = show_file ? ripdump::ShownName(kFileName) + ":" : "";
  const std::vector<std::string_view> text_lines = Lines(text.text);
  if (text_lines.size() != records.size()) Fail("text lines are not one per command", text.text);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string start = shown + std::to_string(records[i].line) + ": ";
    if (!text_lines[i].starts_with(start))
      Fail("a text line does not start with its line number", text_lines[i]);
    if (records[i].sauce && !text_lines[i].starts_with(start + "SAUCE title:"))
      Fail("the SAUCE record's text line is not one", text_lines[i]);
    if (records[i].error.empty()) continue;
    // Searched from the end, because a text parameter earlier in the line may hold the same words.
    // The 8 below is the length of " ERROR: ".
    const std::size_t fault = text_lines[i].rfind(" ERROR: " + records[i].error);
    if (fault == std::string_view::npos) Fail("a text line without its fault", text_lines[i]);
    const std::string_view after = text_lines[i].substr(fault + 8 + records[i].error.size());
    if (!after.empty() && !after.starts_with(": ")) Fail("a fault's words run on", text_lines[i]);
  }

  const std::vector<std::string_view> check_lines = Lines(check.text);
  // A damaged record adds one line after those of the commands, so check_lines[i] belongs to
  // errors[i] for the whole of errors.
  const std::size_t damaged = end.damaged ? 1 : 0;
  if (check_lines.size() != errors.size() + damaged || check.faults != check_lines.size())
    Fail("check lines are not one per malformed command and damaged record", check.text);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    CheckPlace(check_lines[i], errors[i], script, end.script);
  }
  if (damaged == 1 && check_lines.back().find(": SAUCE: damaged record: ") == std::string::npos)
    Fail("a damaged record not named last", check_lines.back());

  // The strict check is the check and warnings; with carets, each line of
  // the check comes with two of the script's.
  const ripdump::Listed strict = list("strict", "strict");
  std::string errors_only;
  std::size_t warnings = 0;
  for (std::string_view line : Lines(strict.text)) {
    // A line with nothing after ": warning: " is not counted as a warning but kept among the
    // errors.
    if (line.find(": warning: ") != std::string_view::npos && !line.ends_with(": warning: ")) {
      ++warnings;
      continue;
    }
    // Lines took off the LF, so it is put back for the comparison with the whole text of the
    // check.
    errors_only += std::string(line) + "\n";
  }
  if (errors_only != check.text || strict.faults != check.faults + warnings)
    Fail("the strict check is not the check and its warnings", strict.text);
  ripdump::Choices carets;
  carets.carets = true;
  const ripdump::Listed caret = list("check", "caret", carets);
  const std::vector<std::string_view> with_carets = Lines(caret.text);
  // Each fault takes three lines: its own, the script's line and the caret's. Two faults give six,
  // the second starting at index 3.
  if (with_carets.size() != 3 * check_lines.size())
    Fail("a check line without the script's line", check.text);
  for (std::size_t i = 0; i < check_lines.size(); ++i) {
    if (with_carets[3 * i] != check_lines[i] || !with_carets[3 * i + 2].ends_with("^"))
      Fail("a check line's script line is not under it", with_carets[3 * i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The low four bits give a block of 1 to 16 bytes and the next bit gives show_file: 0x13 means
  // blocks of 4 with the file named. A single byte of input leaves an empty script, which is
  // checked too.
  const std::size_t block = 1 + data[0] % 16;
  const bool show_file = (data[0] & 0x10) != 0;
  Check(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), block, show_file);
  return 0;
}
