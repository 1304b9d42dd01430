// Arbitrary bytes through ripdump's reading, in each of its three formats.
// The first byte picks the size of the blocks the script arrives in, and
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
#include "ripdump/in_memory.h"
#include "ripdump/names.h"

namespace {

using Json = nlohmann::ordered_json;

// A name that JSON must escape.
constexpr std::string_view kFileName = "art/\"a\"\\b.rip";

[[noreturn]] void Fail(std::string_view what, std::string_view line) {
  std::fprintf(stderr, "ripdump_fuzz: %.*s\n  in: %.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(line.size()), line.data());
  std::abort();
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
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
    if (s.size() - i <= more) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3Fu);
    }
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
  std::uint64_t column = 0;
  std::string error;  // empty for a well-formed command
};

std::uint64_t Unsigned(const Json& value, std::uint64_t below, std::string_view line) {
  if (!value.is_number_unsigned()) Fail("a number is not an unsigned integer", line);
  const auto n = value.get<std::uint64_t>();
  if (n >= below) Fail("a number is wider than its digits", line);
  return n;
}

const ripdump::CommandRow* RowNamed(std::string_view name) {
  for (const ripdump::CommandRow& row : ripdump::kCommandRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Reads through the JSON listing of `script`, checking each object.
class JsonChecker {
 public:
  JsonChecker(std::string_view script, bool show_file) : script_(script), show_file_(show_file) {}

  Record Check(std::string_view line) {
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
    std::string again;
    Dumps(j, again);
    if (again != line) Fail("a line is not written as json.dumps writes it", line);
    return r;
  }

 private:
  // The object's members, `keys` in the order they came.
  Record Members(Json& j, const std::vector<std::string>& keys, std::string_view line) {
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
    const bool has_error = keys.back() == "error";
    if (has_error) {
      const Json error = j["error"];
      if (!error.is_string() || error.get<std::string>().empty()) Fail("a bad error", line);
      r.error = error.get<std::string>();
    }
    const std::size_t params = keys.size() - k - (has_error ? 1 : 0);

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
    const ripdump::CommandRow* row = RowNamed(name.get<std::string>());
    if (row == nullptr) Fail("a name not in the table", line);
    if (cmd.get<std::string>() != row->cmd) Fail("cmd is not the named row's", line);
    const std::span<const ripdump::Param> table = row->params();
    if (params > table.size()) Fail("more parameters than the row has", line);
    std::uint64_t npoints = 0;
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < params; ++i) {
      const ripdump::Param& p = table[i];
      const Json value = key(p.name);
      switch (p.kind) {
        case ripdump::Kind::kNumber: {
          std::uint64_t below = 1;
          for (std::size_t d = 0; d < p.width; ++d) below *= 36;
          const std::uint64_t n = Unsigned(value, below, line);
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
    const bool points = params > 0 && table[params - 1].kind == ripdump::Kind::kPoints;
    if (!has_error) {
      if (params != table.size()) Fail("a well-formed command lacks parameters", line);
      if (points && pairs != npoints) Fail("a point list of another length than npoints", line);
      return r;
    }
    // The fault names the first parameter not listed, or the point list
    // that stopped short.
    std::string_view param;
    for (std::string_view reason : {"too few digits for ", "non-MegaNum digit in "}) {
      if (r.error.starts_with(reason)) param = std::string_view(r.error).substr(reason.size());
    }
    if (param.empty()) Fail("a command of the table with another fault", line);
    const std::size_t at = points ? params - 1 : params;
    if (at >= table.size() || table[at].name != param)
      Fail("the fault is not at the first parameter not listed", line);
    if (points && pairs >= npoints) Fail("a faulty point list has all its pairs", line);
    return r;
  }

  std::string_view script_;
  bool show_file_;
  bool seen_ = false;
  std::uint64_t last_offset_ = 0;
  std::uint64_t counted_ = 0;  // bytes looked at for LF
  std::uint64_t lfs_ = 0;
  std::uint64_t line_start_ = 0;
};

void Check(std::string_view script, std::size_t block, bool show_file) {
  const ripdump::FileLabel file{kFileName, show_file};
  auto list = [&](std::string_view format, std::string_view name) {
    io::MemoryInput whole(script);
    ripdump::Listed listed = ripdump::ListFrom(whole, format, file);
    if (listed.summary.read_error) Fail("a read error in memory", "");
    io::MemoryInput blocks(script, block);
    if (ripdump::ListFrom(blocks, format, file).text != listed.text)
      Fail("the listing depends on the size of the blocks",
           std::string(name) + " listing, blocks of " + std::to_string(block));
    return listed;
  };
  const ripdump::Listed json = list("json", "JSON");
  const ripdump::Listed text = list("text", "text");
  const ripdump::Listed check = list("check", "check");

  JsonChecker checker(script, show_file);
  std::vector<Record> records;
  std::vector<Record> errors;
  for (std::string_view line : Lines(json.text)) {
    records.push_back(checker.Check(line));
    if (!records.back().error.empty()) errors.push_back(records.back());
  }
  if (json.summary.commands != records.size() || json.summary.malformed != errors.size())
    Fail("the summary does not count the listing", json.text);

  // The name as the formats for people show it, its backslash doubled.
  const std::string shown = show_file ? ripdump::ShownName(kFileName) + ":" : "";
  const std::vector<std::string_view> text_lines = Lines(text.text);
  if (text_lines.size() != records.size()) Fail("text lines are not one per command", text.text);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!text_lines[i].starts_with(shown + std::to_string(records[i].line) + ": "))
      Fail("a text line does not start with its line number", text_lines[i]);
    if (!records[i].error.empty() && !text_lines[i].ends_with(" ERROR: " + records[i].error))
      Fail("a text line does not end with the command's fault", text_lines[i]);
  }

  const std::vector<std::string_view> check_lines = Lines(check.text);
  if (check_lines.size() != errors.size())
    Fail("check lines are not one per malformed command", check.text);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const std::string at = ripdump::ShownName(kFileName) + ":" + std::to_string(errors[i].line) +
                           ":" + std::to_string(errors[i].column) + ": ";
    if (!check_lines[i].starts_with(at) || !check_lines[i].ends_with(": " + errors[i].error))
      Fail("a check line is not FILE:LINE:COLUMN: NAME: fault", check_lines[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = 1 + data[0] % 16;
  const bool show_file = (data[0] & 0x10) != 0;
  Check(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), block, show_file);
  return 0;
}
