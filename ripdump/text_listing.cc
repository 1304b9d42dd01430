/*
 * Turns the commands of a script into lines of plain text, one record each. The upper half works
 * out, when compiling, how many bytes a record of each row may take; these sizes go to the
 * RecordScope opened before a record is written. OnRow walks a row's presentation and hands each
 * item to WriteItem, which picks the writer for its kind, while OnMalformed goes through
 * WriteParams, which stops at the first item not fully read. The names in colors_ are the state
 * carried between commands: palette commands change them through SetEntry and ResetPalette, and
 * later colour items are shown by them. OnEnd restores them and adds the SAUCE line.
 */
#include "ripdump/text_listing.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

#include "reading/reading.h"
#include "reading/sauce.h"
#include "rip/palette.h"
#include "rip/vocabulary.h"
#include "ripdump/faults.h"
#include "ripdump/names.h"
#include "ripdump/output.h"
#include "ripdump/text_rows.h"

namespace ripdump {
namespace {

using reading::RowOf;
using text_rows::Item;
using text_rows::kColorNames;
using text_rows::kPaddedNames;
using text_rows::kPresentations;
using text_rows::kVocabularies;
using text_rows::PaddedNames;
using text_rows::Presentation;
using text_rows::Show;
using text_rows::Vocabulary;

// "[x," and "y]".
constexpr NumberTable<> kPointX = Numbers("[", ",");
constexpr NumberTable<> kPointY = Numbers("", "]");
constexpr Short kPointsApart = ShortText(" to ");
constexpr Padded<16> kError = Pad<16>(" ERROR: ");
constexpr Short kAfterLine = ShortText(": ");

// A palette entry that the script changed, as ENTRY=MASTER(SHOWS): the
// master colour's name as the default palette has it, or its RGB value.
constexpr std::size_t kMostChangedColor = sizeof "15=1295(#RRGGBB)" - 1;

// The most each item writes, text copied from the script apart.
constexpr std::size_t MostOf(const Item& item, const CommandRow& row) {
  const Param& param = row.param_array[item.param];
  const std::size_t number = DecimalSize(MaxValue(param.width));
  const std::span<const std::string_view> names = kVocabularies[item.vocabulary].names;
  std::size_t most = 0;
  switch (item.show) {
    case Show::kNumber:
      most = number;
      break;
    case Show::kPoint:
    case Show::kPoints: {
      // A bracket, a number, a comma, a number and a bracket: with 1295 as the largest two-digit
      // number, [1295,1295] takes 11 bytes.
      constexpr std::size_t kPoint =
          1 + DecimalSize(MaxValue(2)) + 1 + DecimalSize(MaxValue(2)) + 1;
      // Every point is charged for " to ", though WritePoints puts just one space before the
      // first, so the sum is slightly generous.
      most = item.show == Show::kPoint ? kPoint : kMaxPoints * (kPointsApart.size + kPoint);
      break;
    }
    case Show::kText:
      most = 2;  // the quotes
      break;
    case Show::kName:
    case Show::kColor:
      most = sizeof "UNKNOWN()" - 1 + number;
      // A value shows either one name or UNKNOWN(n), so the longest of them counts, not their sum.
      for (std::string_view name : names) most = std::max(most, name.size());
      if (item.show == Show::kColor) most = std::max(most, kMostChangedColor);
      break;
    case Show::kFlags:
      most = number;  // the bits without a name
      // All flags may be set at once, so the names add up here, each with one byte for a "+".
      for (std::string_view name : names) most += name.size() + 1;
      break;
    case Show::kHotkey:  // NONE, ANY, ^X, "X" or the number
      // The 4 is for NONE; the other choice is a pair of quotes round the longest form kTextBytes
      // has for a byte.
      most = std::max<std::size_t>(4, 2 + MostPerByte(kTextBytes));
      most = std::max(most, number);
      break;
    case Show::kHex: {
      std::size_t digits = 0;
      // Counts the hexadecimal digits of the largest value. WriteHex pads to param.width digits
      // but writes more if the value needs them, so the larger count is taken: a width of 2
      // reaches 1295, which is 0x50F, so 3 digits and 5 bytes with the "0x".
      for (std::uint64_t v = MaxValue(param.width); v != 0; v >>= 4) ++digits;
      most = 2 + std::max<std::size_t>(digits, param.width);
      break;
    }
    case Show::kReserved:
      // A space, the parameter's name, a colon and the number, as WriteItem writes them when the
      // value is not 0.
      most = 1 + param.name.size() + 1 + number;
      break;
  }
  return item.before.size + most;
}

// The most the record of a well-formed command of each row takes, text
// copied from the script apart, and that of a malformed one: the line's
// number, the name, every item, the fault and the line's end.
constexpr std::size_t kMostStart = kMostDigits + kAfterLine.size;
constexpr std::array<std::size_t, kCommandCount> kMostRecord = [] {
  std::array<std::size_t, kCommandCount> t{};
  for (std::size_t r = 0; r < kCommandCount; ++r) {
    const Presentation& p = kPresentations[r];
    // The 1 is the newline.
    std::size_t most = kMostStart + p.name.size + 1;
    for (std::size_t i = 0; i < p.count; ++i) most += MostOf(p.items[i], kCommandRows[r]);
    t[r] = most;
  }
  return t;
}();
constexpr std::array<std::size_t, kCommandCount> kMostMalformed = [] {
  std::array<std::size_t, kCommandCount> t{};
  for (std::size_t r = 0; r < kCommandCount; ++r) {
    // Starts from the whole well-formed record, because a fault may be found after every parameter
    // was read. A point cut short, "[x,?]", is no longer than the full point already counted.
    t[r] = kMostRecord[r] + kError.size + kMostFaultText + MostParamName(kCommandRows[r]) +
           kMostFaultDetail;
  }
  return t;
}();
// A command of no row: "|" and its introducer.
constexpr std::size_t kMostUnknown =
    kMostStart + 1 + kMostCmd * MostPerByte(kTextBytes) + kError.size + kMostFaultText + 1;
static_assert(FitRoom(kMostRecord) && FitRoom(kMostMalformed) && kMostUnknown <= kRecordRoom,
              "a record larger than the room a writer makes");

// Each table entry holds the number together with its punctuation, so 12 and 34 are written as
// "[12," and "34]" in two copies.
IO_INLINE void WritePoint(Writer& out, std::uint64_t x, std::uint64_t y) {
  Write(out, kPointX[x]);
  Write(out, kPointY[y]);
}

IO_INLINE void WriteUnknown(Writer& out, std::uint64_t v) {
  out.Write("UNKNOWN(");
  WriteNumber(out, v);
  out.Put(')');
}

IO_INLINE void WriteName(Writer& out, std::size_t vocabulary, std::uint64_t v) {
  // The test is against the count of names, not the 16 slots of the padded row, whose unused slots
  // are blank. With the five names of put_mode, 7 has a slot but must show UNKNOWN(7).
  if (v < kVocabularies[vocabulary].names.size()) [[likely]] {
    Write(out, kPaddedNames[vocabulary][v]);
    return;
  }
  WriteUnknown(out, v);
}

// A colour of the palette in force, `colors`.
IO_INLINE void WriteColor(Writer& out, const PaddedNames& colors, std::uint64_t v) {
  if (v < colors.size()) [[likely]] {
    Write(out, colors[v]);
    return;
  }
  WriteUnknown(out, v);
}

IO_INLINE void WriteFlags(Writer& out, std::span<const std::string_view> names, std::uint64_t v) {
  if (v == 0) {
    out.Write("NONE");
    return;
  }
  bool first = true;
  for (std::size_t bit = 0; bit < names.size(); ++bit) {
    // The shift binds tighter than the mask, so this tests the single bit numbered `bit`, and
    // names come out lowest bit first.
    if ((v >> bit & 1) == 0) continue;
    if (!first) out.Put('+');
    out.Write(names[bit]);
    first = false;
  }
  // Shifting down and back up clears the named bits and leaves the others at their own value. With
  // the two names of button_flags, 5 gives SELECTED from bit 0 and a rest of 4, shown as
  // SELECTED+4.
  if (const std::uint64_t rest = v >> names.size() << names.size(); rest != 0) {
    if (!first) out.Put('+');
    WriteNumber(out, rest);
  }
}

// The order of the tests matters: 0 and 255 have words of their own and are taken out first. A
// control code is shown by the letter 64 above it, so 13 becomes ^M. Codes from 0x20 to 0x7E are
// quoted, and whatever remains is a plain number.
IO_INLINE void WriteHotkey(Writer& out, std::uint64_t v) {
  if (v == 0) {
    out.Write("NONE");
  } else if (v == 255) {
    out.Write("ANY");
  } else if (v < 0x20) {
    out.Put('^');
    out.Put(static_cast<char>('@' + v));
  } else if (v < 0x7F) {
    out.Put('"');
    Write(out, kTextBytes[v]);
    out.Put('"');
  } else {
    WriteNumber(out, v);
  }
}

IO_INLINE void WriteHex(Writer& out, std::uint64_t v, std::size_t digits) {
  constexpr char kHex[] = "0123456789ABCDEF";
  char text[16];
  std::size_t n = 0;
  // Digits are gathered lowest first and then written backwards. The second condition adds leading
  // zeros, so 0 with two digits gives 0x00. The buffer holds the 16 digits of a full 64-bit value,
  // and `digits` must not exceed that either.
  while (v != 0 || n < digits) {
    text[n++] = kHex[v & 15];
    v >>= 4;
  }
  out.Write("0x");
  while (n > 0) out.Put(text[--n]);
}

template <std::size_t kRecord>
IO_INLINE void WriteQuoted(Writer& out, TextPieces& text) {
  out.Put('"');
  // The text comes in pieces; the quotes stand round all of them together, so a break between
  // pieces does not show.
  for (std::string_view piece; text.Next(piece);) WriteBytes<kRecord>(out, kTextBytes, piece);
  out.Put('"');
}

// Writes its own leading space, since the layouts put no words between {npoints} and {points}. An
// empty list therefore writes nothing at all.
IO_INLINE void WritePoints(Writer& out, std::span<const Point> points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      out.Put(' ');
    } else {
      Write(out, kPointsApart);
    }
    WritePoint(out, points[i].x, points[i].y);
  }
}

template <std::size_t kRecord>
IO_INLINE void WriteItem(Writer& out, const Item& item, const CommandRow& row, const Command& c,
                         const PaddedNames& colors) {
  // An item that directly follows another, such as {res:reserved} after {size} in FONT_STYLE, has
  // no words before it.
  if (item.before.size != 0) Write(out, item.before);
  const std::uint64_t v = c.values[item.param];
  const Vocabulary& vocabulary = kVocabularies[item.vocabulary];
  switch (item.show) {
    case Show::kNumber:
      WriteNumber(out, v);
      break;
    case Show::kPoint:
      WritePoint(out, v, c.values[item.y]);
      break;
    case Show::kPoints:
      WritePoints(out, c.points);
      break;
    case Show::kText:
      WriteQuoted<kRecord>(out, *c.text);
      break;
    case Show::kName:
      WriteName(out, item.vocabulary, v);
      break;
    case Show::kColor:
      WriteColor(out, colors, v);
      break;
    case Show::kFlags:
      WriteFlags(out, vocabulary.names, v);
      break;
    case Show::kHotkey:
      WriteHotkey(out, v);
      break;
    case Show::kHex:
      WriteHex(out, v, row.param_array[item.param].width);
      break;
    case Show::kReserved:
      // The space belongs to the item, not to the layout, so that a reserved parameter of 0 leaves
      // no gap in the line.
      if (v != 0) {
        out.Put(' ');
        out.Write(row.param_array[item.param].name);
        out.Put(':');
        WriteNumber(out, v);
      }
      break;
  }
}

// The parameters read, up to the first that was not; of a point cut short
// after its x, that x; of a faulty point list, its complete pairs.
template <std::size_t kRow>
void WriteParams(Writer& out, const Command& c, const PaddedNames& colors) {
  const Presentation& p = kPresentations[kRow];
  const CommandRow& row = kCommandRows[kRow];
  for (std::size_t i = 0; i < p.count; ++i) {
    const Item& item = p.items[i];
    // The last parameter the item needs: a point is complete only when its y was read too.
    const std::size_t last = item.show == Show::kPoint ? item.y : item.param;
    if (last < c.read) {
      WriteItem<kMostMalformed[kRow]>(out, item, row, c, colors);
      continue;
    }
    // For a LINE of which three parameters were read, the first point needs index 1 and is written
    // whole. The second needs index 3, which is missing, but its x at index 2 is there, so it
    // shows as " to [x,?]".
    if (item.show == Show::kPoint && item.param < c.read) {
      Write(out, item.before);
      Write(out, kPointX[c.values[item.param]]);
      out.Write("?]");
    } else if (item.show == Show::kPoints && c.malformed()) {
      Write(out, item.before);
      WritePoints(out, c.points);
    }
    // Parameters are read in order, so nothing after this item was read either, and its values
    // must not be shown.
    return;
  }
}

// The header spells the type out for itself; the two must stay the same, as colors_ is filled from
// kPaddedNames and handed to WriteColor.
static_assert(std::is_same_v<ColorNames, text_rows::PaddedNames>);
constexpr ColorNames kDefaultColors = kPaddedNames[kColorNames];

// An entry that the script set to `master`: ENTRY=MASTER(SHOWS), where it
// shows the name of the default entry of that master colour, or its RGB
// value; a number that is no master colour shows UNKNOWN.
constexpr Padded<32> ChangedColor(std::uint64_t entry, std::uint64_t master) {
  char text[32] = {};
  std::size_t n = 0;
  const auto put = [&](std::string_view s) {
    for (char c : s) text[n++] = c;
  };
  const Short e = NumberText(entry, "", "=");
  put({e.text, e.size});
  const Short m = kNumberText[master];
  put({m.text, m.size});
  put("(");
  if (master > rip::kMostMaster) {
    put("UNKNOWN");
  } else {
    // Finds the first default entry that has this master colour; if none has it, the search ends
    // at the palette's size and the RGB value is shown instead.
    std::size_t named = 0;
    while (named < rip::kDefaultPalette.size() && rip::kDefaultPalette[named] != master) ++named;
    if (named < rip::kDefaultPalette.size()) {
      put(rip::kColors[named]);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      const rip::Rgb rgb = rip::RgbOf(static_cast<std::uint8_t>(master));
      put("#");
      for (const std::uint8_t channel : {rgb.r, rgb.g, rgb.b}) {
        // Two digits per channel, high half first: 170 gives AA.
        const char hex[] = {kHex[channel >> 4], kHex[channel & 15]};
        put({hex, 2});
      }
    }
  }
  put(")");
  return Pad<32>({text, n});
}

// Every entry at every master colour, so that a palette command costs a
// copy each; a number past the master colours is rare, and made when met.
constexpr std::size_t kMasters = rip::kMostMaster + 1;
constexpr auto kChangedColors = [] {
  std::array<std::array<Padded<32>, kMasters>, 16> t{};
  for (std::size_t e = 0; e < t.size(); ++e) {
    for (std::size_t m = 0; m < kMasters; ++m) t[e][m] = ChangedColor(e, m);
  }
  return t;
}();

// A text of the SAUCE record, quoted and escaped as the script's texts.
void AppendQuoted(std::string& line, std::string_view text) {
  line += '"';
  for (char c : text) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const Short& t = kTextBytes[static_cast<unsigned char>(c)];
    line.append(t.text, t.size);
  }
  line += '"';
}

// The date as YYYY-MM-DD when it is the eight digits CCYYMMDD, else quoted
// as it stands.
void AppendDate(std::string& line, std::string_view date) {
  // Only the length and the digits are checked, not whether such a month or day exists. An empty
  // date fails the length test and shows as a pair of quotes.
  const bool digits = date.size() == 8 && std::all_of(date.begin(), date.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) {
    AppendQuoted(line, date);
    return;
  }
  line.append(date.substr(0, 4)).append("-").append(date.substr(4, 2)).append("-");
  line.append(date.substr(6, 2));
}

}  // namespace

TextListing::TextListing(FileLabel file, Sink& out, const Choices& choices)
    : out_(&out), colors_(kDefaultColors) {
  // Built once and put before every record. With line numbers a colon is enough, since the line's
  // label follows and brings its own ": ", as in name:12: and then the command; without them the
  // space is added here.
  if (file.show) {
    start_ = ShownName(file.name);
    start_ += choices.line_numbers ? ":" : ": ";
  }
  if (!choices.line_numbers) line_.Hide();
}

void TextListing::SetEntry(std::uint64_t entry, std::uint64_t master) {
  // ONE_PALETTE can name an entry beyond the sixteen; it is ignored, which also keeps the indexes
  // below in range.
  if (entry >= colors_.size()) return;  // no entry of the palette
  // An entry set back to its default colour gets its plain name again. Other master colours are
  // copied from the table, and numbers past its end are formatted on the spot.
  colors_[entry] = master == rip::kDefaultPalette[entry] ? kDefaultColors[entry]
                   : master < kMasters                   ? kChangedColors[entry][master]
                                                         : ChangedColor(entry, master);
  palette_changed_ = true;
}

void TextListing::ResetPalette() {
  // Spares copying all sixteen names when no entry was set since the last reset.
  if (!palette_changed_) return;
  colors_ = kDefaultColors;
  palette_changed_ = false;
}

void TextListing::OnEnd(const Summary& summary) {
  // Stands before the early return, so that a script without a SAUCE record restores the names as
  // well.
  ResetPalette();  // for the next script
  if (summary.sauce == nullptr) return;
  const reading::Sauce& sauce = *summary.sauce;
  // The label must move to the record's own line before its text is taken below.
  line_.MoveTo(sauce.line);
  std::string line = start_;
  line += line_.text().view();
  line += "SAUCE title:";
  AppendQuoted(line, sauce.title);
  line += " author:";
  AppendQuoted(line, sauce.author);
  line += " group:";
  AppendQuoted(line, sauce.group);
  line += " date:";
  AppendDate(line, sauce.date);
  // The first comment is led by " comments:" and later ones by a space; with no comments the word
  // is left out too.
  const char* apart = " comments:";
  for (const std::string& comment : sauce.comments) {
    line += apart;
    AppendQuoted(line, comment);
    apart = " ";
  }
  line += '\n';
  Writer out(*out_);
  out.WriteText(line);
}

IO_INLINE void TextListing::Run::WriteStart() {
  if (!listing_.start_.empty()) [[unlikely]]
    out_.WriteText(listing_.start_);
  ripdump::Write(out_, listing_.line_.text());
}

template <std::size_t kRow>
IO_INLINE void TextListing::Run::OnRow(const Command& c) {
  Writer& out = out_;
  const RecordScope<kMostRecord[kRow]> record(out);
  WriteStart();
  ripdump::Write(out, kPresentations[kRow].name);
  const ColorNames& colors = listing_.colors_;
  // The fold over the comma operator writes the items from left to right, so the record keeps the
  // layout's order.
  [&]<std::size_t... kItem>(std::index_sequence<kItem...>) IO_INLINE_LAMBDA {
    (WriteItem<kMostRecord[kRow]>(out, kPresentations[kRow].items[kItem], kCommandRows[kRow], c,
                                  colors),
     ...);
  }
  (std::make_index_sequence<kPresentations[kRow].count>{});
  out.Put('\n');
  // The names change after the record is written, so they affect only the commands that follow. A
  // malformed palette command changes nothing, as OnMalformed has no such step.
  if constexpr (kRow == RowOf("SET_PALETTE")) {
    // The sixteen parameters stand in entry order, so the parameter's index is the entry's number.
    for (std::size_t entry = 0; entry < 16; ++entry) listing_.SetEntry(entry, c.values[entry]);
  } else if constexpr (kRow == RowOf("ONE_PALETTE")) {
    listing_.SetEntry(c.values[0], c.values[1]);
  } else if constexpr (kRow == RowOf("RESET_WINDOWS")) {
    listing_.ResetPalette();
  }
}

template <std::size_t kRow>
void TextListing::Run::OnMalformed(const Command& c) {
  Writer& out = out_;
  const RecordScope<kMostMalformed[kRow]> record(out);
  WriteStart();
  ripdump::Write(out, kPresentations[kRow].name);
  WriteParams<kRow>(out, c, listing_.colors_);
  ripdump::Write(out, kError);
  out.Write(FaultText(c.fault));
  // Only some faults concern a single parameter; for those its name follows the fault's text.
  if (NamesParam(c.fault)) out.Write(kCommandRows[kRow].params()[c.fault_param].name);
  std::string& detail = listing_.detail_;
  detail.clear();
  AppendFaultDetail(detail, c);
  out.Write(detail);
  out.Put('\n');
}

void TextListing::Run::OnUnknown(const Command& c) {
  Writer& out = out_;
  const RecordScope<kMostUnknown> record(out);
  WriteStart();
  out.Put('|');
  // The introducer is written through kTextBytes, the same table that quoted texts use.
  WriteFew(out, kTextBytes, c.cmd);
  ripdump::Write(out, kError);
  out.Write(FaultText(c.fault));
  out.Put('\n');
}

// The listing itself is passed as the receiver of the reading's events. The crew's size is ignored
// because each colour name depends on the palette commands before it.
Summary TextListing::Read(Source& src, unsigned) { return reading::ReadScript(*this, src); }

// `row` indexes the tables unchecked and must be below kCommandCount.
std::size_t TextListing::MostRecord(std::size_t row, bool malformed) {
  return malformed ? kMostMalformed[row] : kMostRecord[row];
}
std::size_t TextListing::MostUnknown() { return kMostUnknown; }

}  // namespace ripdump
