// The lower layer of the reading, and the only place that knows how a
// script's bytes are laid out: it finds the command lines ("!" at the start
// of a line, or SOH or STX anywhere, followed by "|"), passes over the raw
// text between them, joins the lines a continuation splits (a backslash
// before LF or CR LF), resolves escapes where they count, tells a bar that
// starts a command from an escaped one, and counts offsets and lines.
//
// The reading of each command sits above it and asks for bytes one at a
// time, in text pieces, or to pass over the rest of a command; in between,
// the bytes it is given are ordinary ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reading/command.h"
#include "reading/streams.h"
#include "rip/meganum.h"

namespace reading {

// What a read gives besides a byte (0-255): the end of the command and why.
inline constexpr int kEndOfData = -1;  // the input ended (or could not be read)
inline constexpr int kBar = -2;        // a bar, which starts the next command
inline constexpr int kLineEnd = -3;    // CR or LF: the command line ends

// Whether a backslash pairs with the byte after it: in text and in the
// bytes passed over, not in the introducer or in digits.
enum class Escapes : bool { kOff, kOn };

class CommandLines {
 public:
  // From `origin`, where `src` stands.
  explicit CommandLines(Source& src, Origin origin = {});
  ~CommandLines();
  CommandLines(const CommandLines&) = delete;
  CommandLines& operator=(const CommandLines&) = delete;

  // Passes over raw text to the next command line and consumes its first
  // bar, handing the raw text to `text(bytes, offset)` as the script holds
  // it, in pieces. False at the end of the input.
  template <class Text>
  bool FindLine(const Text& text);
  // Where the last bar that starts a command stands, until the next byte
  // is read.
  Position bar() const { return {bar_, lines_ + 1, bar_ - line_start_ + 1}; }
  // The LF bytes consumed since the start of the input.
  std::uint64_t lines() const { return lines_; }
  // Where the byte that Next() gave last stands, and that byte; or, when it
  // gave what ended the command (`read` below 0), where that stands and
  // what it is: '|', CR or LF, or kEndOfScript just past the last byte.
  // Until the next byte is read.
  struct Spot {
    Position at;
    int byte;
  };
  Spot Where(int read) const;
  // Whether a continuation has joined two lines since the last call.
  bool TakeJoined() {
    const bool joined = joined_;
    joined_ = false;
    return joined;
  }

  // The next byte of the command, with continuations removed, or what
  // ended the command.
  int Next(Escapes escapes) {
    const auto c = static_cast<unsigned char>(*p_);
    if (!kSpecial[c]) [[likely]] {
      ++p_;
      return c;
    }
    return Special(escapes);
  }

  // Reads up to `width` digits straight from the block into `value`, as
  // far as they go; how many it took. Bytes that are not digits, and the
  // end of the block, stop it.
  std::size_t Digits(std::size_t width, std::uint64_t& value) {
    std::uint64_t v = value;
    std::size_t n = 0;
    for (; n < width; ++n) {
      const int d = kDigit[static_cast<unsigned char>(p_[n])];
      if (d < 0) break;
      v = v * 36 + static_cast<std::uint64_t>(d);
    }
    value = v;
    p_ += n;
    return n;
  }

  // Reads whole numbers of the `widths` straight from the block into
  // `values`, as long as their digits are all there; how many it read. Any
  // other byte, the end of the block included, stops it before the number
  // it stands in, which is then read byte by byte.
  std::size_t TakeNumbers(std::span<const std::uint8_t> widths, std::uint64_t* values) {
    const char* p = p_;
    std::size_t i = 0;
    for (; i < widths.size() && TakeNumber(p, widths[i], values[i]); ++i) {
    }
    p_ = p;
    return i;
  }
  // The same for `count` numbers of 2 digits.
  std::size_t TakePairs(std::size_t count, std::uint64_t* values) {
    const char* p = p_;
    std::size_t i = 0;
    for (; i < count; ++i, p += 2) {
      const int v = PairValue(p);
      if (v < 0) break;
      values[i] = static_cast<std::uint64_t>(v);
    }
    p_ = p;
    return i;
  }
  // The same for the pairs of a point list.
  std::size_t TakePoints(std::size_t count, Point* points) {
    const char* p = p_;
    std::size_t i = 0;
    for (; i < count; ++i) {
      const int x = PairValue(p);
      const int y = PairValue(p + 2);
      if ((x | y) < 0) break;
      points[i] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
      p += 4;
    }
    p_ = p;
    return i;
  }

  // The next piece of a text, escapes on; false at its end, with what
  // ended it in `end`.
  bool Piece(std::string_view& piece, int& end) {
    const char* p = p_;
    while (!kSpecial[static_cast<unsigned char>(*p)]) ++p;
    if (p != p_) {
      piece = {p_, static_cast<std::size_t>(p - p_)};
      p_ = p;
      return true;
    }
    const int c = Special(Escapes::kOn);
    if (c < 0) {
      end = c;
      return false;
    }
    piece = {&kByte[static_cast<std::size_t>(c)], 1};
    return true;
  }

  // Passes over the rest of the command, escapes on, and returns what
  // ended it. `after_backslash`: the byte read last was a backslash, which
  // pairs with the next one.
  int SkipRest(bool after_backslash) {
    if (after_backslash) [[unlikely]]
      SkipEscaped();
    for (;;) {
      const char* p = p_;
      while (!kSpecial[static_cast<unsigned char>(*p)]) ++p;
      p_ = p;
      if (*p == '|') {  // the usual end
        MarkBar();
        ++p_;
        return kBar;
      }
      const int c = Special(Escapes::kOn);
      if (c < 0) return c;
    }
  }

  // The value of each byte as a MegaNum digit: 0-9 and A-Z, upper case
  // only; rip::kNotADigit for every other byte.
  static constexpr const auto& kDigit = rip::kDigits.value;

  // The block as it stands, for a reading that takes whole commands
  // straight from it (reading_loop.h): where the reading is, where the
  // block ends (zeros follow), the offset of any byte of it, and the line
  // the reading is on.
  struct Window {
    const char* p;
    const char* end;
    std::uint64_t base;  // a byte's offset is base + its address
    std::uint64_t line;  // 1-based
    // The offset of the line's first byte, with kColumns only: what the
    // columns of the commands read straight from the block need.
    std::uint64_t line_start;
    std::uint64_t OffsetOf(const char* at) const {
      return base + reinterpret_cast<std::uintptr_t>(at);
    }
  };
  template <bool kColumns>
  Window window() const {
    Window w;
    w.p = p_;
    w.end = e_;
    w.base = end_offset_ - reinterpret_cast<std::uintptr_t>(e_);
    w.line = lines_ + 1;
    if constexpr (kColumns) w.line_start = line_start_;
    return w;
  }
  // Goes on from `p` in the block of window(), just past a bar that
  // starts a command, having taken nothing but ordinary bytes and bars.
  void AfterBar(const char* p) {
    p_ = p;
    bar_ = Offset(p - 1);
  }
  // The same, just past the parameters of a command: what follows is
  // passed over as SkipRest() does.
  void MoveTo(const char* p) { p_ = p; }
  // Whether the bytes at `p`, just past the parameters of a command in the
  // block of window(), end its line and start a command line at once: CR
  // LF, LF or CR, then "!|", as scripts mostly have it. If so, takes them
  // as FindLine() would, and goes on just past the bar.
  bool NextLine(const char* p) {
    const char* q = p + (*p == '\r');
    const bool lf = *q == '\n';
    q += lf;
    // (The zeros after the block stop these looks.)
    if (q == p || q[0] != '!' || q[1] != '|' || q + 2 > e_) return false;
    if (lf) {
      ++lines_;
      line_start_ = Offset(q);
    }
    at_line_start_ = false;
    p_ = q + 2;
    bar_ = Offset(q + 1);
    return true;
  }

  // The value of the two digits at `p`, or -1 when either is none: one
  // look instead of two. The pairs of digits lie in 22 KiB of the table.
  static int PairValue(const char* p) {
    return kPairValue.value[static_cast<unsigned char>(p[0]) |
                            std::size_t{static_cast<unsigned char>(p[1])} << 8];
  }

 private:
  // Bytes that need a look inside a command line: the bar, the line ends,
  // the backslash, and 0, which also stands after the end of each block.
  static constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> t{};
    for (char c : {'\0', '|', '\\', '\r', '\n'}) t[static_cast<unsigned char>(c)] = true;
    return t;
  }();
  // Bytes that need a look in raw text: the line ends, SOH, STX and 0.
  static constexpr std::array<bool, 256> kRawStop = [] {
    std::array<bool, 256> t{};
    for (char c : {'\0', '\r', '\n', '\x01', '\x02'}) t[static_cast<unsigned char>(c)] = true;
    return t;
  }();
  // Every byte, for a piece of one byte.
  static constexpr std::array<char, 256> kByte = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = static_cast<char>(b);
    return t;
  }();

  struct PairTable {
    std::int16_t value[256 * 256];
  };
  static const PairTable kPairValue;

  // A number of `width` digits at `p`, which moves past it; false, and
  // `p` unmoved, if another byte stands among them. The bytes are read
  // without a test of where the block ends: its end is a 0, no digit, and
  // the zeros after it cover the look at a second digit.
  static bool TakeNumber(const char*& p, std::size_t width, std::uint64_t& value) {
    if (width == 2) {
      const int v = PairValue(p);
      if (v < 0) return false;
      value = static_cast<std::uint64_t>(v);
      p += 2;
      return true;
    }
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < width; ++k) {
      const int d = kDigit[static_cast<unsigned char>(p[k])];
      if (d < 0) return false;
      v = v * 36 + static_cast<std::uint64_t>(d);
    }
    value = v;
    p += width;
    return true;
  }

  int Special(Escapes escapes);
  // After "!" at a line start or SOH/STX: consumes continuations and the
  // bar, or leaves the byte that is not one for the raw text. What it took
  // of raw text, when there is no bar, it hands to `text`.
  template <class Text>
  bool Opener(const Text& text);
  void SkipEscaped();
  // The next byte, not consumed, or kEndOfData.
  int Peek() {
    while (p_ == e_) {
      if (!Refill()) return kEndOfData;
    }
    return static_cast<unsigned char>(*p_);
  }
  bool Refill();
  std::uint64_t Offset(const char* p) const {
    return end_offset_ - static_cast<std::uint64_t>(e_ - p);
  }
  void MarkBar() { bar_ = Offset(p_); }
  // After an LF has been consumed.
  void CountLine() {
    ++lines_;
    line_start_ = Offset(p_);
  }

  Reader in_;
  const char* p_;
  const char* e_;
  std::uint64_t end_offset_;  // the offset of e_
  std::uint64_t lines_ = 0;   // LF bytes consumed
  std::uint64_t line_start_ = 0;
  bool at_line_start_ = true;
  // A CR ended the last command line: an LF right after it ends it too.
  bool cr_ended_line_ = false;
  std::uint64_t bar_ = 0;  // the offset of the last bar that starts a command
  // The start of the line that the last LF inside a command ended.
  std::uint64_t ended_line_start_ = 0;
  bool joined_ = false;  // a continuation since TakeJoined()
  // A CR that a look past a backslash consumed at the end of a block, given
  // back: p_ and e_ then point at it, and these at the block.
  const char* held_p_ = nullptr;
  const char* held_e_ = nullptr;
};

template <class Text>
bool CommandLines::FindLine(const Text& text) {
  const char* raw = p_;  // where the raw text not yet handed over starts
  // Hands over the raw text up to p_, before the block is let go or a
  // command line starts.
  const auto hand = [&] {
    if (p_ != raw) text(std::string_view(raw, static_cast<std::size_t>(p_ - raw)), Offset(raw));
  };
  const auto refill = [&] {
    hand();
    const bool more = Refill();
    raw = p_;
    return more;
  };
  if (cr_ended_line_) {
    cr_ended_line_ = false;
    while (p_ == e_) {
      if (!refill()) return false;
    }
    if (*p_ == '\n') {
      ++p_;
      CountLine();
      raw = p_;
    }
  }
  for (;;) {
    if (at_line_start_) {
      while (p_ == e_) {
        if (!refill()) return false;
      }
      at_line_start_ = false;
      if (*p_ == '!') {
        hand();
        if (Opener(text)) return true;
        raw = p_;
        continue;
      }
    }
    const char* p = p_;
    while (!kRawStop[static_cast<unsigned char>(*p)]) ++p;
    p_ = p;
    switch (*p) {
      case '\n':
        ++p_;
        CountLine();
        at_line_start_ = true;
        break;
      case '\r':
        ++p_;
        at_line_start_ = true;
        break;
      case '\x01':
      case '\x02':
        hand();
        if (Opener(text)) return true;
        raw = p_;
        break;
      default:  // 0: a byte of the script, or the end of the block
        if (p_ != e_) {
          ++p_;
        } else if (!refill()) {
          return false;
        }
    }
  }
}

template <class Text>
bool CommandLines::Opener(const Text& text) {
  // What is taken here is raw text unless a bar follows: the opener, the
  // continuations after it, and a backslash that is none.
  static constexpr std::string_view kTaken[] = {"!",      "\x01", "\x02", "\\\n",
                                                "\\\r\n", "\\",   "\\\r"};
  enum : std::uint8_t { kBang, kSoh, kStx, kLf, kCrLf, kBackslash, kBackslashCr };
  std::uint8_t taken[64];  // the first of them, then as many continuations
  std::size_t count = 0;
  std::uint64_t at = Offset(p_);
  const auto take = [&](std::uint8_t what) {
    if (count < std::size(taken)) taken[count++] = what;
  };
  const auto none = [&](std::uint8_t last, bool line_start) {
    if (last != 0xFF) take(last);
    at_line_start_ = line_start;
    for (std::size_t i = 0; i < count; ++i) {
      text(kTaken[taken[i]], at);
      at += kTaken[taken[i]].size();
    }
    return false;
  };
  take(*p_ == '!' ? kBang : *p_ == '\x01' ? kSoh : kStx);
  ++p_;
  bool after_line_end = false;  // a continuation was consumed: in raw text, a line end
  for (;;) {
    int c = Peek();
    if (c == '|') {
      MarkBar();
      ++p_;
      return true;
    }
    if (c != '\\') return none(0xFF, after_line_end);
    ++p_;
    c = Peek();
    if (c == '\n') {
      ++p_;
      CountLine();
      after_line_end = true;
      take(kLf);
      continue;
    }
    if (c == '\r') {
      ++p_;
      if (Peek() == '\n') {
        ++p_;
        CountLine();
        after_line_end = true;
        take(kCrLf);
        continue;
      }
      return none(kBackslashCr, true);  // the CR ended a raw line
    }
    return none(kBackslash, false);  // the backslash was raw text
  }
}

}  // namespace reading
