// The listing's text: short texts moved in one store, numbers in decimal,
// two-character fields written straight from their two bytes, and text
// copied from the script as it stands.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/padded.h"
#include "vscr/field_reader.h"
#include "vscr/streams.h"

namespace vscr {

using io::PaddedText;
using io::Write;
template <std::size_t kBytes>
consteval PaddedText<kBytes> Padded(std::string_view s) {
  return io::Pad<kBytes>(s);
}

// A text of at most 8 bytes held as one machine word, so that it is
// written with one store.
struct Word {
  std::uint64_t bits;
  std::size_t size;
};
constexpr Word Pack(std::string_view s) {
  if (s.size() > sizeof(std::uint64_t)) throw "text too long for a word";
  Word w{0, s.size()};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t at = std::endian::native == std::endian::little ? i : 7 - i;
    w.bits |= std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * at);
  }
  return w;
}

inline void Write(Writer& dst, Word w) { dst.Store<sizeof w.bits>(&w.bits, w.size); }

// The decimal text of a number and a comma after it, in one word laid out
// as a PaddedText<8>: six bytes of text at most, and the size.
struct NumberText {
  std::uint64_t word;

  std::size_t size() const {
    return std::endian::native == std::endian::little ? word >> 56 : word & 0xFF;
  }
};

// The numbers from kPairMin to kPairMax, the values a two-character field
// can take and nearly every number in a listing, each followed by ",".
struct NumberTable {
  NumberText text[kPairMax - kPairMin + 1];
};
extern const NumberTable kNumberAndCommaText;

// The text of every two-character field, by PairIndex(), followed by ",":
// a field goes from the script to the listing in two loads and one store,
// its value never worked out. The table is 512 KiB, of which a script
// touches only the rows of the bytes it uses.
struct PairTextTable {
  NumberText text[256 * 256];
};
extern const PairTextTable kPairAndCommaText;

// Writes the number, and the comma after it or not: a comma not kept is
// stored, then overwritten by what follows.
enum class Comma : bool { kDrop, kKeep };
inline void Write(Writer& dst, const NumberText& t, Comma comma) {
  dst.Store<8>(&t.word, t.size() - (comma == Comma::kDrop));
}

// Writes `v` in plain decimal at `at`, and returns where it ends.
char* WideNumber(char* at, int v);
inline void WriteWideNumber(Writer& dst, int v) {
  dst.WriteWith<11>([v](char* at) { return WideNumber(at, v); });  // "-2147483648" at the widest
}
inline void WriteNumber(Writer& dst, int v) {
  if (v >= kPairMin && v <= kPairMax) [[likely]] {
    // Widened before the subtraction, so that it folds into the address.
    Write(dst, kNumberAndCommaText.text[static_cast<std::size_t>(std::ptrdiff_t{v} - kPairMin)],
          Comma::kDrop);
  } else {
    WriteWideNumber(dst, v);
  }
}

// Writes the two-character field at `digits` in decimal, with or without a
// comma after it.
inline void WritePair(Writer& dst, const char* digits, Comma comma) {
  Write(dst, kPairAndCommaText.text[PairIndex(digits)], comma);
}

// Writes the point whose x and y are the four characters at `digits`, as
// "[x,y]".
inline void WritePoint(Writer& dst, const char* digits) {
  dst.Put('[');
  WritePair(dst, digits, Comma::kKeep);
  WritePair(dst, digits + 2, Comma::kDrop);
  dst.Put(']');
}

// Reads x and y and writes "[x,y]".
inline void WritePoint(Reader& src, Writer& dst) { WritePoint(dst, src.Take<4>()); }

// Reads two corners and writes "[x0,y0] to [x1,y1] ".
inline void WriteCorners(Reader& src, Writer& dst) {
  WritePoint(src, dst);
  dst.Write(" to ");
  WritePoint(src, dst);
  dst.Put(' ');
}

// The most each of these takes in a record: the number of a two-character
// field ("-6771") and of a one-character one ("-183"), a point, and two
// corners.
inline constexpr std::size_t kMaxPairText = 5;
inline constexpr std::size_t kMaxDigitText = 4;
inline constexpr std::size_t kMaxPointText = 1 + kMaxPairText + 1 + kMaxPairText + 1;
inline constexpr std::size_t kMaxCornersText = kMaxPointText + 4 + kMaxPointText + 1;
static_assert(kPairMin == -6771 && kPairMax < 10000);
static_assert(DigitValue(0x80) == -183 && DigitValue('z') < 100);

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
// The text is not part of its record's bound: it makes its own room.
inline void CopyText(Reader& src, Writer& dst, const Terminators& stop, PushBack push_back) {
  for (;;) {
    // Straight out of the block, up to the first terminator.
    const std::string_view ready = src.Buffered();
    std::size_t n = 0;
    while (n < ready.size() && !stop[static_cast<unsigned char>(ready[n])]) ++n;
    dst.WriteText(ready.substr(0, n));
    src.Consume(n);
    if (n < ready.size()) {
      if (push_back == PushBack::kNo) src.Consume(1);
      return;
    }
    if (!src.Refill()) return;  // end of input or a read error ends the run
  }
}

}  // namespace vscr
