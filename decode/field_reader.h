// The field reader: the one place that takes parameter characters off the
// script. Translators call it in the fixed order of their command's fields;
// it never looks ahead and never checks that a field is well formed.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <string_view>

#include "decode/stream.h"

namespace vscr {

// The value of each byte as a base-36 digit, indexed by byte + 1 so that
// entry 0 is the end-of-input marker. "0"-"9" are 0-9; every other byte is
// worth its code taken as a signed 8-bit number, minus 55: "A"-"Z" are
// 10-35, lower case 42-67, bytes 128-255 -183 to -56, end of input -56.
inline constexpr auto kDigitValue = [] {
  std::array<short, 257> t{};
  t[0] = -1 - 55;
  for (int b = 0; b < 256; ++b) {
    const int code = b < 128 ? b : b - 256;
    t[static_cast<std::size_t>(b + 1)] =
        static_cast<short>(b >= '0' && b <= '9' ? b - '0' : code - 55);
  }
  return t;
}();

inline int DigitValue(int c) { return kDigitValue[static_cast<std::size_t>(c + 1)]; }

// The value of every two-character field, indexed by its first byte plus
// 256 times its second (the order of the two bytes in memory on the
// machines this runs on, so the index is one 16-bit load). Held as the
// distance from kTabledMin, which is also the field's place in kNumberText.
inline constexpr auto kPairValue = [] {
  // Kept to few steps, for compilers that bound the work of a constant.
  std::array<unsigned short, 256 * 256> t{};
  std::size_t at = 0;
  for (std::size_t second = 1; second <= 256; ++second) {
    const int low = kDigitValue[second] - kTabledMin;
    for (std::size_t first = 1; first <= 256; ++first) {
      t[at++] = static_cast<unsigned short>(36 * kDigitValue[first] + low);
    }
  }
  return t;
}();
// A pair's value grows with each digit's, so the extremes are the pairs of
// the extreme digits (the end marker is never one of the two bytes).
static_assert(37 * std::ranges::min(std::span(kDigitValue).subspan(1)) == kTabledMin);
static_assert(37 * std::ranges::max(std::span(kDigitValue).subspan(1)) == kTabledMax);

// The place of the two characters at `digits` in the pair tables.
inline std::size_t PairIndex(const char* digits) {
  const auto first = static_cast<unsigned char>(digits[0]);
  const auto second = static_cast<unsigned char>(digits[1]);
  return first | std::size_t{second} << 8;
}

// The value of the two characters at `digits`, always within kNumberText.
inline int PairValue(const char* digits) { return kPairValue[PairIndex(digits)] + kTabledMin; }

// The decimal text of every two-character field, indexed like kPairValue,
// and followed by ",". A field goes from the script to the listing in two
// loads and one store, its value never worked out: nearly all the numbers
// in a listing are such fields. The table is 512 KiB, of which a script
// touches only the rows of the bytes it uses.
using PairTexts = std::array<NumberText, 256 * 256>;
extern const PairTexts kPairThenComma;

// Writes the two-character field at `digits` in decimal, and a comma. A
// field followed by anything else takes the comma back with Unput(), which
// costs nothing when a write follows: its store moves back by one.
inline void WritePair(const char* digits, Writer& dst) {
  dst.Write(kPairThenComma[PairIndex(digits)]);
}

// The value of `sl` characters (1 to 5) as a base-36 number, most
// significant first. Every character counts as a digit, "|" and line
// breaks included; five characters cannot overflow 32 bits.
inline int MegaNum(const char* digits, int sl) {
  if (sl == 2) return PairValue(digits);
  int total = 0;
  for (int i = 0; i < sl; ++i) total = total * 36 + DigitValue(static_cast<unsigned char>(digits[i]));
  return total;
}

// Reads exactly `sl` characters (1 to 5) as a base-36 number.
inline int MegaNum(Reader& src, int sl) {
  assert(sl >= 1 && sl <= 5);
  char spare[5];
  return MegaNum(src.Take(static_cast<std::size_t>(sl), spare), sl);
}

// One character exactly as it stands, or kEndOfInput.
inline int RawChar(Reader& src) { return src.Get(); }

// Reads and discards `n` characters.
inline void Skip(Reader& src, int n) {
  for (int i = 0; i < n; ++i) src.Get();
}

// A set of characters that end a text run.
class Terminators {
 public:
  constexpr explicit Terminators(std::string_view chars) {
    for (char c : chars) stop_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool operator[](unsigned char c) const { return stop_[c]; }

 private:
  std::array<bool, 256> stop_{};
};

// Text of TEXT_XY and of a button label: ends at a line break or at the
// "|" that starts the next command.
inline constexpr Terminators kLineOrBar{"\r\n|"};
// Host command of a mouse field: ends at a line break or at a caret code.
inline constexpr Terminators kLineOrCaret{"\r\n^"};

enum class PushBack : bool { kNo, kYes };

// Copies characters to `dst` unchanged up to a terminator, end of input or
// a read error. With PushBack::kYes the terminator is read again by the
// next caller; otherwise it is consumed.
inline void CopyText(Reader& src, Writer& dst, const Terminators& stop, PushBack push_back) {
  for (;;) {
    // Copy straight out of the read buffer up to the first terminator.
    // A block at a time, leaving room for what the record writes after it.
    const std::string_view ready = src.Buffered().substr(0, Sink::kRoom / 2);
    std::size_t n = 0;
    while (n < ready.size() && !stop[static_cast<unsigned char>(ready[n])]) ++n;
    dst.MakeRoom();
    dst.Write(ready.substr(0, n));
    src.Consume(n);
    if (n < ready.size()) {
      if (push_back == PushBack::kNo) src.Consume(1);
      return;
    }
    if (src.Buffered().empty() && !src.Refill()) return;  // end of input or a read error ends the run
  }
}

}  // namespace vscr
