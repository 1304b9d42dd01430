// The field reader: the one place that takes parameter characters off the
// script. Translators call it in the fixed order of their command's fields;
// it never looks ahead, never checks that a field is well formed, and
// never formats: writing numbers and names is the translators' business.
#pragma once

#include <cassert>
#include <cstddef>

#include "rip/meganum.h"
#include "vscr/streams.h"

namespace vscr {

// The value of each byte as a base-36 digit, every byte taken for one: the
// digits "0"-"9" and "A"-"Z" are worth 0-35; every other byte is worth its
// code taken as a signed 8-bit number, minus 55, as "A"-"Z" are: lower
// case 42-67, bytes 128-255 -183 to -56. A read at end of input stands as
// the byte 0xFF, worth -56 like the end-of-input code -1.
struct DigitTable {
  short value[256];
};
inline constexpr DigitTable kDigitValue = [] {
  DigitTable t{};
  for (int b = 0; b < 256; ++b) {
    const int code = b < 128 ? b : b - 256;
    const int digit = rip::kDigits.value[b];
    t.value[b] = static_cast<short>(digit != rip::kNotADigit ? digit : code - 55);
  }
  return t;
}();

constexpr int DigitValue(unsigned char c) { return kDigitValue.value[c]; }

// The values a two-character field can take: a pair of 0x80 bytes is the
// least, a pair of 0x7F bytes the greatest.
inline constexpr int kPairMin = 37 * (-128 - 55);
inline constexpr int kPairMax = 37 * (127 - 55);

// Two-character fields are looked up by their two bytes at once: the first
// byte plus 256 times the second, the order of the two bytes in memory on
// the machines this runs on, so the index is one 16-bit load.
inline std::size_t PairIndex(const char* digits) {
  const auto first = static_cast<unsigned char>(digits[0]);
  const auto second = static_cast<unsigned char>(digits[1]);
  return first | std::size_t{second} << 8;
}
constexpr int PairValueAt(std::size_t index) {
  return 36 * kDigitValue.value[index & 0xFF] + kDigitValue.value[index >> 8];
}

// The value of every two-character field, by PairIndex(), held as its
// distance from kPairMin.
struct PairTable {
  unsigned short value[256 * 256];
};
extern const PairTable kPairValue;

// The value of the two characters at `digits`.
inline int PairValue(const char* digits) { return kPairValue.value[PairIndex(digits)] + kPairMin; }

// The value of `sl` characters (1 to 5) as a base-36 number, most
// significant first. Every character counts as a digit, "|" and line
// breaks included; five characters cannot overflow 32 bits.
inline int MegaNum(const char* digits, int sl) {
  if (sl == 2) return PairValue(digits);
  int total = 0;
  for (int i = 0; i < sl; ++i)
    total = total * 36 + DigitValue(static_cast<unsigned char>(digits[i]));
  return total;
}

// Reads exactly `sl` characters (1 to 5) as a base-36 number.
inline int MegaNum(Reader& src, int sl) {
  assert(sl >= 1 && sl <= 5);
  return MegaNum(src.Take<5>(static_cast<std::size_t>(sl)), sl);
}

// One character exactly as it stands, or kEndOfInput.
inline int RawChar(Reader& src) { return src.Get(); }

// Reads and discards `n` characters.
inline void Skip(Reader& src, int n) {
  for (int i = 0; i < n; ++i) src.Get();
}

}  // namespace vscr
