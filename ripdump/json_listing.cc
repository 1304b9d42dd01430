/*
 * Writes one JSON object a line, from constant texts and size bounds worked out when compiling.
 * The reading calls back for each command: OnRow, OnMalformed and OnUnknown open a record scope
 * with their bound, write the common start, then their own members and the closing brace. OnEnd
 * builds the SAUCE object in a string instead. Whatever is added to a command's record must also
 * be added to its bound, or the scope promises too little room.
 */
#include "ripdump/json_listing.h"

#include <array>
#include <cstring>
#include <utility>

#include "reading/reading.h"
#include "reading/sauce.h"
#include "ripdump/names.h"
#include "ripdump/output.h"

namespace ripdump {
namespace {

// The escapes json.dumps writes; every other byte is UTF-8 from code page
// 437, U+007F included.
constexpr Short JsonEscape(unsigned char c) {
  switch (c) {
    case '"':
      return ShortText("\\\"");
    case '\\':
      return ShortText("\\\\");
    case '\n':
      return ShortText("\\n");
    case '\r':
      return ShortText("\\r");
    case '\t':
      return ShortText("\\t");
    case '\b':
      return ShortText("\\b");
    case '\f':
      return ShortText("\\f");
    default:
      break;
  }
  // An empty result means that the byte needs no escape.
  if (c >= 0x20) return {};
  constexpr char kHex[] = "0123456789abcdef";
  const char text[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
  return ShortText({text, sizeof text});
}

constexpr ByteTable kJsonBytes = Bytes(JsonEscape);

// A text put together when compiling.
struct Text {
  char text[64] = {};
  std::size_t size = 0;

  constexpr Text& operator<<(std::string_view s) {
    for (char c : s) {
      // A throw cannot be part of a constant expression, so a text over 64 bytes stops the build.
      if (size == sizeof text) throw "text too long";
      text[size++] = c;
    }
    return *this;
  }
  constexpr std::string_view view() const { return {text, size}; }
};

// The constant texts of each row: `, "cmd": "L", "name": "LINE"`, and the
// key before each parameter, which for a text holds its opening quote and
// for a point list its opening bracket.
struct RowTexts {
  Padded<48> head;
  std::array<Padded<32>, kMaxParams> keys;
};

// Entry r belongs to row r of kCommandRows, and OnRow and OnMalformed index both tables alike.
// Keys past the row's parameter count stay empty.
constexpr std::array<RowTexts, kCommandCount> kRowTexts = [] {
  std::array<RowTexts, kCommandCount> t{};
  for (std::size_t r = 0; r < kCommandCount; ++r) {
    const CommandRow& row = kCommandRows[r];
    Text head;
    head << ", \"cmd\": \"";
    // The command's bytes go through the escapes here, so OnRow and OnMalformed can copy the head
    // as it stands.
    for (char c : row.cmd) {
      const Short& e = kJsonBytes[static_cast<unsigned char>(c)];
      head << std::string_view(e.text, e.size);
    }
    head << "\", \"name\": \"" << row.name << "\"";
    t[r].head = Pad<48>(head.view());
    for (std::size_t i = 0; i < row.count; ++i) {
      const Param& p = row.param_array[i];
      Text key;
      key << ", \"" << p.name << "\": ";
      if (p.kind == Kind::kText) key << "\"";
      if (p.kind == Kind::kPoints) key << "[";
      t[r].keys[i] = Pad<32>(key.view());
    }
  }
  return t;
}();

constexpr Padded<16> kOffsetKey = Pad<16>("{\"offset\": ");
constexpr Padded<16> kLineKey = Pad<16>(", \"line\": ");
constexpr Padded<16> kCmdKey = Pad<16>(", \"cmd\": \"");
// Begins with the quote that closes the string kCmdKey opened.
constexpr Padded<16> kNoName = Pad<16>("\", \"name\": null");
constexpr Padded<16> kErrorKey = Pad<16>(", \"error\": \"");
constexpr Short kEnd = ShortText("}\n");
constexpr Short kQuoteAndEnd = ShortText("\"}\n");

// "[x, " and "y], ": a point, and the comma before the next.
constexpr NumberTable<> kPointX = Numbers("[", ", ");
constexpr NumberTable<> kPointY = Numbers("", "], ");

// The opening bracket is already out with the parameter's key, so an empty list comes out as "[]".
IO_INLINE void WritePoints(Writer& out, std::span<const Point> points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    Write(out, kPointX[points[i].x]);
    const Short& y = kPointY[points[i].y];
    // The last point counts two bytes fewer, which drops the comma and space: for y = 5 the text
    // "5], " is cut from four bytes to "5]".
    out.Store<8>(y.text, i + 1 < points.size() ? y.size : y.size - 2u);
  }
  out.Put(']');
}

// The script's text may have any length and is not part of kRecord, the bound of the rest of the
// record. An empty text leaves just the closing quote, after the opening one in the key.
template <std::size_t kRecord>
IO_INLINE void WriteText(Writer& out, TextPieces& text) {
  for (std::string_view piece; text.Next(piece);) WriteBytes<kRecord>(out, kJsonBytes, piece);
  out.Put('"');
}

// The most the record of a well-formed command of each row takes, text
// copied from the script apart, and that of a malformed one: the offset
// and the line, the constant texts, every parameter, the fault.
constexpr std::size_t kMostStart = kOffsetKey.size + kMostDigits + kLineKey.size + kMostDigits;
// Sums the longest form of every part, so it may exceed what a record really takes but must never
// fall short.
constexpr std::array<std::size_t, kCommandCount> kMostRecord = [] {
  constexpr std::size_t kPair = DecimalSize(MaxValue(2));
  std::array<std::size_t, kCommandCount> t{};
  for (std::size_t r = 0; r < kCommandCount; ++r) {
    const CommandRow& row = kCommandRows[r];
    std::size_t most = kMostStart + kRowTexts[r].head.size + kEnd.size;
    for (std::size_t i = 0; i < row.count; ++i) {
      most += kRowTexts[r].keys[i].size;
      switch (row.param_array[i].kind) {
        case Kind::kNumber:
          most += DecimalSize(MaxValue(row.param_array[i].width));
          break;
        case Kind::kPoints:  // "[x, y]" and ", " between them, in brackets
          // Two base-36 digits reach 1295, four decimal digits, so a point takes at most 1 + 4 + 2
          // + 4 + 1 + 2 = 14 bytes. The separator is counted for the last point too, though it is
          // not written; the final 1 is the closing bracket.
          most += kMaxPoints * (1 + kPair + 2 + kPair + 1 + 2) + 1;
          break;
        case Kind::kText:
          most += 1;  // the closing quote
          break;
      }
    }
    t[r] = most;
  }
  return t;
}();
constexpr std::array<std::size_t, kCommandCount> kMostMalformed = [] {
  std::array<std::size_t, kCommandCount> t{};
  for (std::size_t r = 0; r < kCommandCount; ++r) {
    // Starts from the whole well-formed record, as a fault may come after nearly all parameters
    // have been written.
    t[r] = kMostRecord[r] + kErrorKey.size + kMostFaultText + MostParamName(kCommandRows[r]) +
           kQuoteAndEnd.size;
  }
  return t;
}();
// A command of no row: its introducer, escaped.
constexpr std::size_t kMostUnknown = kMostStart + kCmdKey.size +
                                     kMostCmd * MostPerByte(kJsonBytes) + kNoName.size +
                                     kErrorKey.size + kMostFaultText + kQuoteAndEnd.size;
static_assert(FitRoom(kMostRecord) && FitRoom(kMostMalformed) && kMostUnknown <= kRecordRoom,
              "a record larger than the room a writer makes");

// The kind is settled when compiling, so each instance holds one branch, and c.text is followed
// for text parameters alone.
template <std::size_t kRow, std::size_t kParam>
IO_INLINE void WriteParam(const Command& c, Writer& out) {
  ripdump::Write(out, kRowTexts[kRow].keys[kParam]);
  constexpr Kind kKind = kCommandRows[kRow].param_array[kParam].kind;
  if constexpr (kKind == Kind::kNumber) {
    WriteNumber(out, c.values[kParam]);
  } else if constexpr (kKind == Kind::kPoints) {
    WritePoints(out, c.points);
  } else {
    WriteText<kMostRecord[kRow]>(out, *c.text);
  }
}

// A text of the SAUCE record as a JSON string.
void AppendString(std::string& line, std::string_view text) {
  line += '"';
  for (char c : text) {
    const Short& t = kJsonBytes[static_cast<unsigned char>(c)];
    line.append(t.text, t.size);
  }
  line += '"';
}

// Begins with a comma, so it cannot write an object's first member. The key is not escaped and
// must need no escape.
void AppendMember(std::string& line, std::string_view key, std::uint64_t v) {
  line.append(", \"").append(key).append("\": ").append(std::to_string(v));
}

}  // namespace

void JsonListing::OnEnd(const Summary& summary) {
  if (summary.sauce == nullptr) return;
  const reading::Sauce& sauce = *summary.sauce;
  // Both beginnings stop right after the offset key, so the number can follow directly.
  std::string line = start_.empty() ? "{\"offset\": " : start_;
  line += std::to_string(sauce.offset);
  AppendMember(line, "line", sauce.line);
  // A null cmd tells this object from those of commands.
  line += ", \"cmd\": null, \"name\": \"SAUCE\"";
  const std::pair<std::string_view, const std::string*> texts[] = {{"title", &sauce.title},
                                                                   {"author", &sauce.author},
                                                                   {"group", &sauce.group},
                                                                   {"date", &sauce.date}};
  for (const auto& [key, text] : texts) {
    line.append(", \"").append(key).append("\": ");
    AppendString(line, *text);
  }
  AppendMember(line, "file_size", sauce.file_size);
  AppendMember(line, "data_type", sauce.data_type);
  AppendMember(line, "file_type", sauce.file_type);
  for (std::size_t i = 0; i < sauce.tinfo.size(); ++i)
    AppendMember(line, "tinfo" + std::to_string(i + 1), sauce.tinfo[i]);
  line += ", \"comments\": [";
  for (std::size_t i = 0; i < sauce.comments.size(); ++i) {
    if (i > 0) line += ", ";
    AppendString(line, sauce.comments[i]);
  }
  line += ']';
  AppendMember(line, "flags", sauce.flags);
  line += ", \"tinfos\": ";
  AppendString(line, sauce.tinfos);
  line += "}\n";
  Writer out(*out_);
  out.WriteText(line);
}

// An empty start_ also serves as the sign that the name is not shown; WriteStart and OnEnd both
// test it.
JsonListing::JsonListing(FileLabel file, Sink& out, const Choices&) : out_(&out) {
  if (file.show) {
    // The name as given: its bytes are the system's, not the script's.
    start_ = "{\"file\": " + JsonName(file.name) + ", \"offset\": ";
  }
}

// The line label is the listing's and is set by OnLine before it makes the Run, so a Run must
// serve only commands of that line.
IO_INLINE void JsonListing::Run::WriteStart(const Command& c) {
  if (listing_.start_.empty()) [[likely]] {
    ripdump::Write(out_, kOffsetKey);
  } else {
    // This start holds the file name, which the record bounds do not count.
    out_.WriteText(listing_.start_);
  }
  listing_.offset_.Write(out_, c.offset);
  ripdump::Write(out_, listing_.line_.text());
}

template <std::size_t kRow>
IO_INLINE void JsonListing::Run::OnRow(const Command& c) {
  Writer& out = out_;
  const RecordScope<kMostRecord[kRow]> record(out);
  WriteStart(c);
  ripdump::Write(out, kRowTexts[kRow].head);
  // The comma fold writes the parameters strictly in row order; a row without parameters adds
  // nothing between head and end.
  [&]<std::size_t... kParam>(std::index_sequence<kParam...>) IO_INLINE_LAMBDA {
    (WriteParam<kRow, kParam>(c, out), ...);
  }
  (std::make_index_sequence<kCommandRows[kRow].count>{});
  ripdump::Write(out, kEnd);
}

template <std::size_t kRow>
void JsonListing::Run::OnMalformed(const Command& c) {
  constexpr const CommandRow& kThisRow = kCommandRows[kRow];
  Writer& out = out_;
  const RecordScope<kMostMalformed[kRow]> record(out);
  WriteStart(c);
  const RowTexts& texts = kRowTexts[kRow];
  ripdump::Write(out, texts.head);
  // The parameters read whole, numbers all: a point list at fault comes
  // after them, and a text is never at fault.
  for (std::size_t i = 0; i < c.read; ++i) {
    ripdump::Write(out, texts.keys[i]);
    if (kThisRow.param_array[i].kind == Kind::kPoints) {
      WritePoints(out, c.points);
    } else {
      WriteNumber(out, c.values[i]);
    }
  }
  // The points read before the fault are still listed: with 7 announced and 4 read, the four
  // appear and then the error.
  if (kThisRow.param_array[c.fault_param].kind == Kind::kPoints) {
    ripdump::Write(out, texts.keys[c.fault_param]);
    WritePoints(out, c.points);
  }
  ripdump::Write(out, kErrorKey);
  out.Write(FaultText(c.fault));
  // The name continues the fault's text inside the same JSON string, so the closing quote must
  // wait until after it.
  if (NamesParam(c.fault)) out.Write(kThisRow.params()[c.fault_param].name);
  ripdump::Write(out, kQuoteAndEnd);
}

void JsonListing::Run::OnUnknown(const Command& c) {
  Writer& out = out_;
  const RecordScope<kMostUnknown> record(out);
  WriteStart(c);
  ripdump::Write(out, kCmdKey);
  // These bytes come straight from the script, so they are escaped here; no row has a head
  // prepared for them.
  WriteFew(out, kJsonBytes, c.cmd);
  ripdump::Write(out, kNoName);
  ripdump::Write(out, kErrorKey);
  out.Write(FaultText(c.fault));
  ripdump::Write(out, kQuoteAndEnd);
}

// Malformed commands are listed as objects but not counted: faults() keeps the base's 0.
Summary JsonListing::Read(Source& src, unsigned crew) {
  return reading::ReadScript(*this, src, crew);
}

// The row must be below kCommandCount. Neither bound includes the file name.
std::size_t JsonListing::MostRecord(std::size_t row, bool malformed) {
  return malformed ? kMostMalformed[row] : kMostRecord[row];
}
std::size_t JsonListing::MostUnknown() { return kMostUnknown; }

}  // namespace ripdump
