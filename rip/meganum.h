// MegaNum digits, as RIPscrip writes numbers: base 36, most significant
// digit first, with the digits "0"-"9" and "A"-"Z". What a program does
// with a byte that is not a digit is its own reading.
#pragma once

namespace rip {

inline constexpr int kNotADigit = -1;

// The value of each byte as a digit, 0 to 35, or kNotADigit.
// (Tables are held in plain arrays: evaluating them when compiling is then
// several times faster than through std::array.)
struct DigitTable {
  short value[256];
};
inline constexpr DigitTable kDigits = [] {
  DigitTable t{};
  for (int b = 0; b < 256; ++b) {
    int v = kNotADigit;
    if (b >= '0' && b <= '9') v = b - '0';
    if (b >= 'A' && b <= 'Z') v = b - 'A' + 10;
    t.value[b] = static_cast<short>(v);
  }
  return t;
}();

// The largest value of a MegaNum of each width, 1 to 5 digits.
inline constexpr int kMaxMegaNum[] = {0, 35, 1295, 46655, 1679615, 60466175};

}  // namespace rip
