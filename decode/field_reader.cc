#include "decode/field_reader.h"

namespace vscr {
namespace {

// Through plain pointers, in few steps, for compilers that bound the work
// of a constant.
constexpr PairTexts PairTextTable() {
  const NumberText* numbers = kNumberText<','>.data();
  const unsigned short* values = kPairValue.data();
  PairTexts t{};
  NumberText* text = t.data();
  for (std::size_t i = 0; i < t.size(); ++i) text[i] = numbers[values[i]];
  return t;
}

}  // namespace

// Worked out when compiling: the table is part of the program, and a row
// that a script never uses is never brought into memory.
constinit const PairTexts kPairThenComma = PairTextTable();

}  // namespace vscr
