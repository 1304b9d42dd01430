#include "vscr/listing_text.h"

#include <charconv>

namespace vscr {
namespace {

// Both tables are worked out when compiling, and are part of the program:
// a part of one that a script never uses is never brought into memory.
// Built from plain arrays with sequential stores, the work of evaluating
// them when compiling stays at about a second.

constexpr unsigned Shift(int at) {
  return static_cast<unsigned>(std::endian::native == std::endian::little ? 8 * at : 56 - 8 * at);
}

// The text of `v` (|v| < 10000), a comma, and their size in the last byte.
constexpr std::uint64_t NumberAndCommaWord(int v) {
  const int a = v < 0 ? -v : v;
  std::uint64_t word = 0;
  int n = 0;
  if (v < 0) word |= std::uint64_t{'-'} << Shift(n++);
  if (a >= 1000) word |= std::uint64_t('0' + a / 1000) << Shift(n++);
  if (a >= 100) word |= std::uint64_t('0' + a / 100 % 10) << Shift(n++);
  if (a >= 10) word |= std::uint64_t('0' + a / 10 % 10) << Shift(n++);
  word |= std::uint64_t('0' + a % 10) << Shift(n++);
  word |= std::uint64_t{','} << Shift(n++);
  return word | std::uint64_t(n) << Shift(7);
}
static_assert(-kPairMin < 10000 && kPairMax < 10000);

constexpr std::size_t kNumbers = kPairMax - kPairMin + 1;

struct Words {
  std::uint64_t word[kNumbers];
};
constexpr Words kWords = [] {
  Words t{};
  for (std::size_t i = 0; i < kNumbers; ++i)
    t.word[i] = NumberAndCommaWord(static_cast<int>(i) + kPairMin);
  return t;
}();

}  // namespace

constinit const NumberTable kNumberAndCommaText = [] {
  NumberTable t{};
  for (std::size_t i = 0; i < kNumbers; ++i) t.text[i].word = kWords.word[i];
  return t;
}();

constinit const PairTextTable kPairAndCommaText = [] {
  PairTextTable t{};
  for (std::size_t i = 0; i < 256 * 256; ++i) {
    t.text[i].word = kWords.word[PairValueAt(i) - kPairMin];
  }
  return t;
}();

char* WideNumber(char* at, int v) { return std::to_chars(at, at + 11, v).ptr; }

}  // namespace vscr
