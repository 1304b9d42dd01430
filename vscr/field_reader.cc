#include "vscr/field_reader.h"

#include <algorithm>

namespace vscr {

// Worked out when compiling: the table is part of the program, and a part
// of it that a script never uses is never brought into memory.
constinit const PairTable kPairValue = [] {
  PairTable t{};
  for (std::size_t i = 0; i < 256 * 256; ++i) {
    t.value[i] = static_cast<unsigned short>(36 * kDigitValue.value[i & 0xFF] +
                                             kDigitValue.value[i >> 8] - kPairMin);
  }
  return t;
}();

// A pair's value grows with each digit's, so the extremes are the pairs of
// the extreme digits.
static_assert(37 * std::ranges::min(kDigitValue.value) == kPairMin);
static_assert(37 * std::ranges::max(kDigitValue.value) == kPairMax);

}  // namespace vscr
