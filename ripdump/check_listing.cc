#include "ripdump/check_listing.h"

#include <array>
#include <utility>

#include "reading/reading.h"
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
    t[r] = kMostStart + row.name.size() + 2 + kMostFaultText + MostParamName(row) + 1;
  }
  return t;
}();
constexpr std::size_t kMostUnknown =
    kMostStart + 1 + kMostCmd * MostPerByte(kTextBytes) + 2 + kMostFaultText + 1;
static_assert(FitRoom(kMostRecord) && kMostUnknown <= kRecordRoom,
              "a line larger than the room a writer makes");

// FILE:LINE:COLUMN: and what stood after the bar.
template <std::size_t kRecord>
IO_INLINE void WriteLine(Writer& out, std::string_view start, const Command& c,
                         std::string_view name, std::string_view param) {
  const RecordScope<kRecord> record(out);
  out.WriteText(start);
  WriteNumber(out, c.line);
  out.Put(':');
  WriteNumber(out, c.column);
  out.Write(": ");
  if (c.row != nullptr) {
    out.Write(name);
  } else {
    out.Put('|');
    WriteFew(out, kTextBytes, c.cmd);
  }
  out.Write(": ");
  out.Write(FaultText(c.fault));
  out.Write(param);
  out.Put('\n');
}

}  // namespace

CheckListing::CheckListing(FileLabel file, Sink& out) : out_(&out), start_(ShownName(file.name)) {
  start_ += ':';
}

template <std::size_t kRow>
void CheckListing::Run::OnMalformed(const Command& c) {
  constexpr const CommandRow& kThisRow = kCommandRows[kRow];
  Writer out(*listing_.out_);
  WriteLine<kMostRecord[kRow]>(out, listing_.start_, c, kThisRow.name,
                               NamesParam(c.fault) ? kThisRow.params()[c.fault_param].name : "");
}

void CheckListing::Run::OnUnknown(const Command& c) {
  Writer out(*listing_.out_);
  WriteLine<kMostUnknown>(out, listing_.start_, c, "", "");
}

Summary CheckListing::Read(Source& src, unsigned crew) {
  return reading::ReadScript(*this, src, crew);
}

std::size_t CheckListing::MostRecord(std::size_t row) { return kMostRecord[row]; }
std::size_t CheckListing::MostUnknown() { return kMostUnknown; }

}  // namespace ripdump
