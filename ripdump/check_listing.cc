/*
 * Writes a line for each malformed command, strict warning and damaged SAUCE record that a reading
 * reports. Read passes the listing to the reading, whose events arrive through Run and OnEnd.
 * These start a line with LineStart, append the reason and call Emit, which sends it to the sink
 * or, while carets_ is set, to Carets. All share the buffer line_, so one line must be emitted
 * before the next is started.
 */
#include "ripdump/check_listing.h"

#include <array>
#include <charconv>
#include <utility>

#include "reading/reading.h"
#include "reading/sauce.h"
#include "ripdump/carets.h"
#include "ripdump/faults.h"
#include "ripdump/names.h"
#include "ripdump/output.h"

namespace ripdump {
namespace {

// The most the line of a malformed command of each row takes, and of a
// command of no row, the file's name apart: its line and column, its name
// or introducer, and the fault.
constexpr std::size_t kMostStart = kMostDigits + 1 + kMostDigits + 2;
constexpr std::array<std::size_t, kCommandCount> kMostRecord = [] {
  std::array<std::size_t, kCommandCount> t{};
  for (std::size_t r = 0; r < kCommandCount; ++r) {
    const CommandRow& row = kCommandRows[r];
    // The terms follow the pieces OnMalformed appends: 2 for the colon and space after the name,
    // the last 1 for Emit's line feed. A piece added there must be counted here too.
    t[r] = kMostStart + row.name.size() + 2 + kMostFaultText + MostParamName(row) +
           kMostFaultDetail + 1;
  }
  return t;
}();
constexpr std::size_t kMostUnknown =
    kMostStart + 1 + kMostCmd * MostPerByte(kTextBytes) + 2 + kMostFaultText + 1;

void Append(std::string& s, std::uint64_t v) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits, so to_chars always has room.
  char text[20];
  s.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// The words of a damaged SAUCE record.
void AppendSauceDamage(std::string& words, const reading::Sauce& sauce) {
  words += "damaged record: ";
  if (sauce.damage == reading::SauceDamage::kBytesAfter) {
    const std::size_t n = sauce.after.size();
    Append(words, n);
    words += n == 1 ? " byte after it, " : " bytes after it, the first ";
    // Needs at least one byte in `after`, since the first is named even when n is 1.
    AppendByteName(words, static_cast<unsigned char>(sauce.after[0]));
    words += ", so it is read as script";
  } else {
    Append(words, sauce.announced);
    words += sauce.announced == 1 ? " comment line announced" : " comment lines announced";
    words += ", and no whole comment block before it";
  }
}

}  // namespace

template <bool kStrict>
BasicCheck<kStrict>::BasicCheck(FileLabel file, Sink& out, const Choices& choices)
    : out_(&out), start_(ShownName(file.name)), choices_(choices) {
  start_ += ':';
}

template <bool kStrict>
std::string& BasicCheck<kStrict>::LineStart(const reading::Position& at, std::string_view what) {
  std::string& line = line_;
  line.assign(start_);
  Append(line, at.line);
  line += ':';
  Append(line, at.column);
  line += ": ";
  line += what;
  line += ": ";
  return line;
}

template <bool kStrict>
void BasicCheck<kStrict>::Emit(const reading::Position& at) {
  line_ += '\n';
  if (carets_ != nullptr) {
    // Add copies the line, so line_ can be reused while that copy waits for its script line.
    carets_->Add(line_, at);
    return;
  }
  Writer out(*out_);
  out.WriteText(line_);
}

template <bool kStrict>
template <std::size_t kRow>
void BasicCheck<kStrict>::Run::OnMalformed(const Command& c) {
  constexpr const CommandRow& kThisRow = kCommandRows[kRow];
  std::string& line = listing_.LineStart(c.fault_at, kThisRow.name);
  line += FaultText(c.fault);
  if (NamesParam(c.fault)) line += kThisRow.params()[c.fault_param].name;
  AppendFaultDetail(line, c);
  listing_.Emit(c.fault_at);
}

template <bool kStrict>
void BasicCheck<kStrict>::Run::OnUnknown(const Command& c) {
  // "|" and the introducer, escaped: at most kMostCmd bytes of 4.
  char introducer[1 + 4 * kMostCmd];
  // Built apart from line_, which LineStart overwrites before it appends the name.
  std::size_t n = 0;
  introducer[n++] = '|';
  for (char b : c.cmd) {
    const Short& t = kTextBytes[static_cast<unsigned char>(b)];
    for (std::size_t i = 0; i < t.size; ++i) introducer[n++] = t.text[i];
  }
  std::string& line = listing_.LineStart(c.fault_at, {introducer, n});
  line += FaultText(c.fault);
  listing_.Emit(c.fault_at);
}

template <bool kStrict>
template <std::size_t kRow>
IO_INLINE void BasicCheck<kStrict>::Warn(const Command& c) {
  strict::Check<kRow>(c, state_, [this](const reading::Position& at, const std::string& reason) {
    WriteWarning(kCommandRows[kRow].name, at, reason);
  });
}

template <bool kStrict>
void BasicCheck<kStrict>::WriteWarning(std::string_view name, const reading::Position& at,
                                       const std::string& reason) {
  std::string& line = LineStart(at, name);
  line += "warning: ";
  line += reason;
  ++warnings_;
  Emit(at);
}

template <bool kStrict>
void BasicCheck<kStrict>::OnEnd(const Summary& summary) {
  // Warnings are counted apart until here, then zeroed so that a second script does not add them
  // again. With 3 malformed commands, 2 warnings and a damaged SAUCE record, faults_ grows by 6.
  faults_ += summary.malformed + warnings_;
  warnings_ = 0;
  state_ = {};
  if (summary.damaged_sauce == nullptr) return;
  const reading::Sauce& sauce = *summary.damaged_sauce;
  AppendSauceDamage(LineStart(sauce.damage_at, "SAUCE"), sauce);
  ++faults_;
  Emit(sauce.damage_at);
}

template <bool kStrict>
Summary BasicCheck<kStrict>::Read(Source& src, unsigned crew) {
  if (choices_.carets) {
    Carets carets(src, *out_);
    Source seen(carets.input());
    // Points to a local, so it must be cleared before the return; Finish comes first to write the
    // lines still waiting. The crew is not used here, as Carets follows the bytes in order.
    carets_ = &carets;
    const Summary summary = reading::ReadScript(*this, seen);
    carets.Finish();
    carets_ = nullptr;
    return summary;
  }
  if constexpr (kStrict) {
    // No crew: state_ passes from command to command, and Fork exists only in the plain check.
    return reading::ReadScript(*this, src);
  } else {
    return reading::ReadScript(*this, src, crew);
  }
}

template <bool kStrict>
std::size_t BasicCheck<kStrict>::MostRecord(std::size_t row) {
  return kMostRecord[row];
}
template <bool kStrict>
std::size_t BasicCheck<kStrict>::MostUnknown() {
  return kMostUnknown;
}

// The members defined above are visible only here, so other files link to these two
// instantiations.
template class BasicCheck<false>;
template class BasicCheck<true>;

}  // namespace ripdump
