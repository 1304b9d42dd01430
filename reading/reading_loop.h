// The reading of a whole script, made for one consumer (consumer.h): each
// command found by the lower layer (command_lines.h) is read as its row of
// the table says and handed, as one description, to the consumer.
//
// Most commands are numbers only, or a point list, and stand whole in the
// block with a bar right after them. Those are read straight from the block
// by a reader made for their row, its widths known when compiling, and
// taken by the consumer's hook for that row compiled into it: the
// description stays in registers, a listing's cursor too, and a command
// given again and again (runs of lines, of pixels) is read and taken in
// one loop without going back to the search. Any other command,
// and any that is not as expected (a byte that is no digit, a continuation,
// the end of the block near), is read the general way, byte by byte, from
// the same place: both ways describe a command alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "reading/chunks.h"
#include "reading/command.h"
#include "reading/command_lines.h"
#include "reading/consumer.h"
#include "reading/streams.h"

namespace reading {

// Reads one command at a time, after the bar that starts it, as its row
// says: the general way.
class CommandReader {
 public:
  explicit CommandReader(CommandLines& lines) : lines_(lines), text_(lines) {}

  const Command& Read();
  // Passes over what the consumer left of a text; returns what ended the
  // command.
  int Finish() {
    if (command_.text != nullptr) {
      for (std::string_view piece; text_.Next(piece);) {
      }
      end_ = text_.end();
    }
    return end_;
  }

  // Room for the pairs of a point list.
  Point* points() { return points_.data(); }

 private:
  static constexpr int kNotEnded = 0;

  bool Params();
  // Reads a number of `width` digits into `value`; a fault, or kNone.
  Fault Digits(std::size_t width, bool may_be_short, std::uint64_t& value);
  bool Points(std::size_t param);
  // Where the fault is: the byte Next() gave last, or what ended the command.
  void Spotted(int read);
  bool Faulty(Fault fault, std::size_t param) {
    command_.fault = fault;
    command_.fault_param = param;
    return false;
  }

  CommandLines& lines_;
  TextPieces text_;
  Command command_;
  int end_ = kNotEnded;  // what ended the command, once read
  char cmd_[10];         // nine level digits at most, and the type character
  std::array<Point, kMaxPoints> points_;
};

namespace straight {

// The bytes looked at past the parameters of a command: the byte after
// them, and the introducer of the command after that.
inline constexpr std::size_t kLookAhead = 3;

// The rows read straight from the block: numbers only (none at all, too),
// and point lists.
constexpr bool NumbersOnly(const CommandRow& row) { return row.leading_numbers == row.count; }
constexpr bool PointList(const CommandRow& row) {
  return row.count == 2 && row.param_array[1].kind == Kind::kPoints;
}
constexpr bool Straight(const CommandRow& row) { return NumbersOnly(row) || PointList(row); }

constexpr std::size_t DigitsOf(const CommandRow& row) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < row.leading_numbers; ++i) n += row.width_array[i];
  return n;
}

// A number of kWidth digits at `p` into `value`; negative if a byte among
// them is no digit.
template <std::size_t kWidth>
IO_INLINE int Number(const char* p, std::uint64_t& value) {
  if constexpr (kWidth == 2) {
    const int v = CommandLines::PairValue(p);
    value = static_cast<std::uint64_t>(v);
    return v;
  } else {
    int bad = 0;
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < kWidth; ++k) {
      const int d = CommandLines::kDigit[static_cast<unsigned char>(p[k])];
      bad |= d;
      v = v * 36 + static_cast<std::uint64_t>(d);
    }
    value = v;
    return bad;
  }
}

// Where each number of row kRow starts, from its first.
template <std::size_t kRow>
inline constexpr std::array<std::size_t, kMaxParams> kNumberAt = [] {
  std::array<std::size_t, kMaxParams> at{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kCommandRows[kRow].leading_numbers; ++i) {
    at[i] = n;
    n += kCommandRows[kRow].width_array[i];
  }
  return at;
}();

// The numbers of row kRow at `p`; false if a byte among them is no digit.
template <std::size_t kRow, std::size_t... kParam>
IO_INLINE bool Numbers([[maybe_unused]] const char* p, [[maybe_unused]] std::uint64_t* values,
                       std::index_sequence<kParam...>) {
  return (0 | ... |
          Number<kCommandRows[kRow].width_array[kParam]>(p + kNumberAt<kRow>[kParam],
                                                         values[kParam])) >= 0;
}

// Reads the parameters of a command of row kRow from `p`, just past its
// introducer, into `c`, and returns where they end; nullptr, with nothing
// taken, when they are not all there as expected or when the block does
// not hold them and the look ahead after them.
template <std::size_t kRow>
IO_INLINE const char* Params(const char* p, const char* end, Command& c, Point* points) {
  constexpr const CommandRow& kThisRow = kCommandRows[kRow];
  if constexpr (PointList(kThisRow)) {
    const int count = CommandLines::PairValue(p);
    if (count < 0 ||
        static_cast<std::size_t>(end - p) < 2 + 4 * static_cast<std::size_t>(count) + kLookAhead)
      return nullptr;
    int bad = 0;
    const char* q = p + 2;
    for (int i = 0; i < count; ++i, q += 4) {
      const int x = CommandLines::PairValue(q);
      const int y = CommandLines::PairValue(q + 2);
      bad |= x | y;
      points[i] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    }
    if (bad < 0) return nullptr;
    c.values[0] = static_cast<std::uint64_t>(count);
    c.points = {points, static_cast<std::size_t>(count)};
    c.read = 2;
    return q;
  } else {
    constexpr std::size_t kDigits = DigitsOf(kThisRow);
    if (static_cast<std::size_t>(end - p) < kDigits + kLookAhead) return nullptr;
    if (!Numbers<kRow>(p, c.values.data(), std::make_index_sequence<kCommandRows[kRow].count>{}))
      return nullptr;
    c.read = kThisRow.count;
    return p + kDigits;
  }
}

// How a reader of a row left off.
enum class Stop : std::uint8_t {
  kSlow,   // just past the bar of a command to be read the general way
  kAtBar,  // just past the bar of a command not yet read
  kAfter,  // just past a command's parameters, at a byte other than a bar
};
struct Stopped {
  const char* p;
  Stop stop;
};

// Reads the commands of row kRow from `p`, just past the introducer of the
// first, for as long as they follow one another, and hands each to the
// consumer. One function for each row, so that each keeps what it reads,
// and the consumer its cursor, in registers.
template <class C, std::size_t kRow>
Stopped Run(C& consumer, const char* p, const CommandLines::Window& window, Point* points,
            std::uint64_t& commands) {
  constexpr std::string_view kCmd = kCommandRows[kRow].cmd;
  const CommandLines::Window w = window;
  const char* bar = p - kCmd.size() - 1;
  Command c;
  p = Params<kRow>(p, w.end, c, points);
  if (p == nullptr) return {bar + 1, Stop::kSlow};
  auto run = consumer.OnLine(w.line);
  c.line = w.line;
  if constexpr (kColumns<C>) c.line_start = w.line_start;
  std::uint64_t done = 0;
  Stopped stopped;
  for (;;) {
    c.offset = w.OffsetOf(bar);
    run.template OnRow<kRow>(c);
    ++done;
    if (p[0] != '|') {
      stopped = {p, Stop::kAfter};
      break;
    }
    // The same command again? (The zeros after the block cover the look.)
    if (p[1] != kCmd[0] || (kCmd.size() == 2 && p[2] != kCmd[1])) {
      stopped = {p + 1, Stop::kAtBar};
      break;
    }
    const char* next = Params<kRow>(p + 1 + kCmd.size(), w.end, c, points);
    if (next == nullptr) {
      stopped = {p + 1, Stop::kSlow};
      break;
    }
    bar = p;
    p = next;
  }
  commands += done;
  return stopped;
}

// The reader of each row, or none for a row read the general way.
template <class C>
using Runner = Stopped (*)(C&, const char*, const CommandLines::Window&, Point*, std::uint64_t&);
template <class C>
inline constexpr std::array<Runner<C>, kCommandCount> kRunners = [
]<std::size_t... kRow>(std::index_sequence<kRow...>) {
  return std::array<Runner<C>, kCommandCount>{
      (Straight(kCommandRows[kRow]) ? &Run<C, kRow> : nullptr)...};
}
(std::make_index_sequence<kCommandCount>{});

// Reads straight from the block the commands that can be, from just past
// a bar; returns what ended the last one read, or kNotStraight when the
// command at the bar is to be read the general way.
inline constexpr int kNotStraight = 1;
template <class C>
int ReadStraight(C& consumer, CommandLines& lines, Point* points, std::uint64_t& commands) {
  CommandLines::Window w = lines.template window<kColumns<C>>();
  const char* p = w.p;
  const char* start = p;
  for (;;) {
    // A level digit and the type character, and the first bytes after them.
    if (static_cast<std::size_t>(w.end - p) < 2 + kLookAhead) break;
    const auto b = static_cast<unsigned char>(p[0]);
    const bool level = b >= '1' && b <= '9';
    const std::uint8_t row =
        level ? kCommands.IndexAt(b - std::size_t{'0'}, static_cast<unsigned char>(p[1]))
              : kCommands.IndexAt(0, b);
    if (row == CommandTable::kNone) break;
    const Runner<C> run = kRunners<C>[row];
    if (run == nullptr) break;
    const Stopped s = run(consumer, p + 1 + level, w, points, commands);
    p = s.p;
    if (s.stop == Stop::kSlow) break;
    if (s.stop == Stop::kAfter) {
      if (!lines.NextLine(p)) {
        lines.MoveTo(p);
        const int end = lines.SkipRest(false);
        if (end != kBar) return end;
      }
      w = lines.template window<kColumns<C>>();
      p = start = w.p;
    }
  }
  if (p != start) lines.AfterBar(p);
  return kNotStraight;
}

}  // namespace straight

// Reads the script that `src` gives, from `origin`, for `consumer`, to
// its end or a read error.
template <Consumer C>
Summary ReadLines(C& consumer, Source& src, Origin origin) {
  Summary summary;
  CommandLines lines(src, origin);
  CommandReader reader(lines);
  const auto text = [&consumer](std::string_view bytes, std::uint64_t offset) {
    consumer.OnText(bytes, offset);
  };
  while (lines.FindLine(text)) {
    int end;
    do {
      end = straight::ReadStraight(consumer, lines, reader.points(), summary.commands);
      if (end != straight::kNotStraight) continue;
      const Command& c = reader.Read();
      consumer.OnCommand(c);
      end = reader.Finish();
      ++summary.commands;
      if (c.malformed()) ++summary.malformed;
    } while (end == kBar);
  }
  summary.lines = lines.lines();
  return summary;
}

}  // namespace reading
