// What the formats write with: short texts moved in stores of a size known
// when compiling, numbers in decimal, the script's bytes as UTF-8 from
// code page 437, escaped as each format needs, the words of each fault,
// and the hand-over of a command to the writer of its row.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "io/padded.h"
#include "reading/command.h"
#include "reading/commands.h"
#include "ripdump/listing.h"

namespace ripdump {

using io::Pad;
template <std::size_t kBytes>
using Padded = io::PaddedText<kBytes>;
using io::Write;

// A text of at most 7 bytes, written in one store of 8.
struct Short {
  char text[7];
  std::uint8_t size;
};

constexpr Short ShortText(std::string_view s) {
  if (s.size() > 7) throw "text too long for 8 bytes";
  Short t{};
  for (std::size_t i = 0; i < s.size(); ++i) t.text[i] = s[i];
  t.size = static_cast<std::uint8_t>(s.size());
  return t;
}

IO_INLINE void Write(Writer& out, const Short& t) { out.Store<8>(t.text, t.size); }

// Numbers below this, every value of a 2-digit MegaNum, come from a table.
inline constexpr std::size_t kSmallNumbers = 36 * 36;

// The decimal text of `v`, with `before` ahead of it and `after` behind.
constexpr Short NumberText(std::size_t v, std::string_view before = "",
                           std::string_view after = "") {
  char digits[20] = {};
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  char text[32] = {};
  std::size_t size = 0;
  for (char c : before) text[size++] = c;
  while (n > 0) text[size++] = digits[--n];
  for (char c : after) text[size++] = c;
  return ShortText({text, size});
}

template <std::size_t kSize = kSmallNumbers>
using NumberTable = std::array<Short, kSize>;

template <std::size_t kSize = kSmallNumbers>
constexpr NumberTable<kSize> Numbers(std::string_view before = "", std::string_view after = "") {
  NumberTable<kSize> t{};
  for (std::size_t v = 0; v < kSize; ++v) t[v] = NumberText(v, before, after);
  return t;
}

inline constexpr NumberTable<> kNumberText = Numbers();

IO_INLINE void WriteWideNumber(Writer& out, std::uint64_t v) {
  constexpr std::uint64_t kSixteenDigits = 10'000'000'000'000'000;
  if (v < kSixteenDigits) [[likely]] {
    out.WriteWith<16>([v](char* at) { return std::to_chars(at, at + 16, v).ptr; });
    return;
  }
  char text[20];
  const char* end = std::to_chars(text, text + sizeof text, v).ptr;
  out.Write({text, static_cast<std::size_t>(end - text)});
}

IO_INLINE void WriteNumber(Writer& out, std::uint64_t v) {
  if (v < kSmallNumbers) [[likely]] {
    Write(out, kNumberText[v]);
  } else {
    WriteWideNumber(out, v);
  }
}

// The decimal text of a number that mostly grows by a little, as the
// offsets and line numbers of commands do: it moves on by adding the
// difference to its last two digits, a few instructions where writing the
// number anew takes about a hundred. Its text is copied out before those
// two digits are patched in, in the listing and in its own copy, so that
// no load waits for a store that it only partly overlaps.
class Decimal {
 public:
  Decimal() { Rewrite(0); }

  // Writes `v`.
  IO_INLINE void Write(Writer& out, std::uint64_t v) {
    const std::uint64_t d = v - value_;  // a smaller v wraps round to a large difference
    if (d < 100 && size_ >= 2 && size_ <= 16) [[likely]] {
      const unsigned last_two = last_two_ + static_cast<unsigned>(d);
      if (last_two < 100 && v < kPowers[size_]) [[likely]] {
        const char* pair = &kPairs[2 * last_two];
        out.WriteWith<16>([this, pair](char* at) {
          std::memcpy(at, digits_ + kEnd - size_, 16);
          std::memcpy(at + size_ - 2, pair, 2);
          return at + size_;
        });
        if (d != 0) {
          std::memcpy(digits_ + kEnd - 2, pair, 2);
          value_ = v;
          last_two_ = last_two;
        }
        return;
      }
    }
    Move(v);
    out.Write(view());
  }

  // Moves on to `v` and writes its text at `at`, which has room for 16
  // bytes past it; returns where it ends. (Moves of a size known when
  // compiling, as nearly every number has at most 16 digits.)
  char* Put(char* at, std::uint64_t v) {
    Move(v);
    const char* from = digits_ + kEnd - size_;
    std::memcpy(at, from, 16);
    if (size_ > 16) [[unlikely]]
      std::memcpy(at + 16, from + 16, size_ - 16);
    return at + size_;
  }

 private:
  static constexpr std::size_t kEnd = 20;  // the most digits; those before the number are '0'
  static constexpr std::array<std::uint64_t, kEnd + 1> kPowers = [] {
    std::array<std::uint64_t, kEnd + 1> t{};
    std::uint64_t p = 1;
    for (std::size_t i = 0; i < kEnd; ++i, p *= 10) t[i] = p;
    t[kEnd] = ~std::uint64_t{0};  // no number reaches it
    return t;
  }();
  static constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> t{};
    for (std::size_t i = 0; i < 100; ++i) {
      t[2 * i] = static_cast<char>('0' + i / 10);
      t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
  }();

  std::string_view view() const { return {digits_ + kEnd - size_, size_}; }

  // Moves on to `v` in its own copy: by the difference when it is small,
  // carrying as far as it must, or anew.
  void Move(std::uint64_t v) {
    const std::uint64_t d = v - value_;
    if (d >= 100) {
      Rewrite(v);
      return;
    }
    value_ = v;
    last_two_ += static_cast<unsigned>(d);
    if (last_two_ >= 100) {
      last_two_ -= 100;
      std::size_t i = kEnd - 3;
      while (digits_[i] == '9') digits_[i--] = '0';
      ++digits_[i];
    }
    std::memcpy(digits_ + kEnd - 2, &kPairs[2 * last_two_], 2);
    while (value_ >= kPowers[size_]) ++size_;
  }
  void Rewrite(std::uint64_t v) {
    value_ = v;
    last_two_ = static_cast<unsigned>(v % 100);
    size_ = 0;
    for (std::size_t i = kEnd; i-- > 0; v /= 10) {
      digits_[i] = static_cast<char>('0' + v % 10);
      if (v != 0) size_ = kEnd - i;
    }
    if (size_ == 0) size_ = 1;
  }

  std::uint64_t value_ = 0;
  unsigned last_two_ = 0;  // the value of the last two digits
  std::size_t size_ = 1;
  char digits_[kEnd + 16] = {};  // room for a store of 16 from the first digit
};

// The character each byte of a script stands for: code page 437.
constexpr char32_t Cp437(unsigned char b) {
  constexpr char32_t kHigh[128] = {
      0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  //
      0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
      0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  //
      0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
      0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  //
      0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
      0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  //
      0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
      0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  //
      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  //
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
      0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  //
      0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
      0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  //
      0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
  };
  return b < 0x80 ? b : kHigh[b - 0x80];
}

constexpr Short Utf8(char32_t c) {
  char text[4] = {};
  std::size_t n = 0;
  if (c < 0x80) {
    text[n++] = static_cast<char>(c);
  } else if (c < 0x800) {
    text[n++] = static_cast<char>(0xC0 | c >> 6);
    text[n++] = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text[n++] = static_cast<char>(0xE0 | c >> 12);
    text[n++] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text[n++] = static_cast<char>(0x80 | (c & 0x3F));
  }
  return ShortText({text, n});
}

// What each byte of a script is written as, in a quoted text.
using ByteTable = std::array<Short, 256>;

// Every byte as UTF-8 from code page 437, but those that `escape` gives a
// text of their own (a non-empty one).
template <class Escape>
constexpr ByteTable Bytes(Escape escape) {
  ByteTable t{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    const Short e = escape(c);
    t[c] = e.size != 0 ? e : Utf8(Cp437(c));
  }
  return t;
}

// Writes the bytes `s` of a script, each as `table` says, in a room of
// their own however many they are, in the record of at most kRecord bytes
// besides them that they stand in.
template <std::size_t kRecord>
IO_INLINE void WriteBytes(Writer& out, const ByteTable& table, std::string_view s) {
  // The most one byte is written as, and as many bytes as fit in a record's room.
  constexpr std::size_t kChunk = kRecordRoom / 8;
  for (;;) {
    const RecordScope<kRecordRoom> room(out);
    const std::size_t n = std::min(s.size(), kChunk);
    for (std::size_t i = 0; i < n; ++i) Write(out, table[static_cast<unsigned char>(s[i])]);
    s.remove_prefix(n);
    if (s.empty()) break;
  }
  // What follows in the record has its whole bound again.
  const RecordScope<kRecord> rest(out);
}

// The same for a few bytes, at most kMostCmd (an introducer), that count in
// their record's bound.
IO_INLINE void WriteFew(Writer& out, const ByteTable& table, std::string_view s) {
  for (char c : s) Write(out, table[static_cast<unsigned char>(c)]);
}

// What records are bounded with: the most digits of an offset, a line or a
// column, and of a number of each width; the most bytes of an introducer
// (nine level digits and the type character).
inline constexpr std::size_t kMostDigits = 20;
inline constexpr std::size_t kMostCmd = 10;
constexpr std::size_t DecimalSize(std::uint64_t v) {
  std::size_t n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}
// The largest number of `width` digits.
constexpr std::uint64_t MaxValue(std::size_t width) {
  std::uint64_t v = 1;
  for (std::size_t i = 0; i < width; ++i) v *= 36;
  return v - 1;
}
// Whether every bound of `most` fits in the room a writer makes for a
// record. (A plain loop: the library's algorithms are not constant
// expressions in sanitized builds.)
template <std::size_t kSize>
constexpr bool FitRoom(const std::array<std::size_t, kSize>& most) {
  for (std::size_t m : most) {
    if (m > kRecordRoom) return false;
  }
  return true;
}

// The most any byte of `table` is written as.
constexpr std::size_t MostPerByte(const ByteTable& table) {
  std::size_t most = 0;
  for (const Short& t : table) most = std::max<std::size_t>(most, t.size);
  return most;
}

// The bytes of a script in the formats for people: quotes, backslashes and
// control characters escaped, so that a text stays on its line.
constexpr Short TextEscape(unsigned char c) {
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
    default:
      break;
  }
  if (c >= 0x20 && c != 0x7F) return {};
  constexpr char kHex[] = "0123456789abcdef";
  const char text[] = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
  return ShortText({text, sizeof text});
}

inline constexpr ByteTable kTextBytes = Bytes(TextEscape);

// The decimal text of a line's number with words before and after it,
// kept for the line: lines mostly go on by one, and the counter moves on
// in a few steps.
template <Padded<16> kBefore, Padded<16> kAfter>
class LineLabel {
 public:
  void MoveTo(std::uint64_t line) {
    if (line != line_) [[unlikely]]
      Rewrite(line);
  }
  const Padded<32>& text() const { return text_; }
  // No label at all, whatever the line: the cost is the few instructions
  // a line's first label takes.
  void Hide() { hidden_ = true; }

 private:
  static_assert(kBefore.size + kMostDigits + kAfter.size < 32, "a line's label too long to pad");

  [[gnu::noinline]] void Rewrite(std::uint64_t line) {
    line_ = line;
    if (hidden_) return;
    // (What follows the label in it is never shown.)
    char text[kBefore.size + kMostDigits + 16 + kAfter.size + 16];
    std::memcpy(text, kBefore.text, kBefore.size);
    char* end = counter_.Put(text + kBefore.size, line);
    std::memcpy(end, kAfter.text, kAfter.size);
    end += kAfter.size;
    std::memcpy(text_.text, text, sizeof text_.text);
    text_.size = static_cast<std::uint8_t>(end - text);
  }

  Decimal counter_;
  std::uint64_t line_ = ~std::uint64_t{0};  // no line's: none yet
  Padded<32> text_{};                       // of line_
  bool hidden_ = false;
};

// The reason as it is listed, less the parameter's name that follows the
// first two: "too few digits for ", "unknown introducer".
constexpr std::string_view FaultText(Fault fault) {
  switch (fault) {
    case Fault::kNone:
      return "";
    case Fault::kTooFewDigits:
      return "too few digits for ";
    case Fault::kNonMegaNumDigit:
      return "non-MegaNum digit in ";
    case Fault::kUnknownIntroducer:
      return "unknown introducer";
    case Fault::kMissingCommandCharacter:
      return "missing command character";
  }
  return "";
}
// The longest of them, with or without a parameter's name after it.
inline constexpr std::size_t kMostFaultText = [] {
  std::size_t most = 0;
  for (Fault f : {Fault::kTooFewDigits, Fault::kNonMegaNumDigit, Fault::kUnknownIntroducer,
                  Fault::kMissingCommandCharacter}) {
    most = FaultText(f).size() > most ? FaultText(f).size() : most;
  }
  return most;
}();
// The longest name of a parameter of `row`.
constexpr std::size_t MostParamName(const CommandRow& row) {
  std::size_t most = 0;
  for (std::size_t i = 0; i < row.count; ++i) {
    most = row.param_array[i].name.size() > most ? row.param_array[i].name.size() : most;
  }
  return most;
}
// Whether the parameter's name follows FaultText().
constexpr bool NamesParam(Fault fault) { return reading::AtParam(fault); }

// Hands a command read the general way to the writer of its row, in a run
// of its own: `listing.OnLine(line)` gives the run, whose
// `OnRow<kRow>(command)` writes a well-formed command of the row,
// `OnMalformed<kRow>(command)` a malformed one, and `OnUnknown(command)`
// one of no row. The run is made in the function of the row, so that its
// cursor stays in registers: one handed in by reference would be reloaded
// after every byte written, since a store of a byte may alias it.
template <class L, std::size_t kRow>
void WriteRecord(L& listing, const Command& c) {
  auto run = listing.OnLine(c.line);
  if (!c.malformed()) [[likely]] {
    run.template OnRow<kRow>(c);
  } else {
    run.template OnMalformed<kRow>(c);
  }
}

template <class L>
inline constexpr auto kRecordWriters = []<std::size_t... kRow>(std::index_sequence<kRow...>) {
  return std::array<void (*)(L&, const Command&), kCommandCount>{&WriteRecord<L, kRow>...};
}
(std::make_index_sequence<kCommandCount>{});

template <class L>
void WriteAnyCommand(L& listing, const Command& c) {
  if (c.row != nullptr) [[likely]] {
    kRecordWriters<L>[kCommands.IndexOf(*c.row)](listing, c);
  } else {
    listing.OnLine(c.line).OnUnknown(c);
  }
}

}  // namespace ripdump
