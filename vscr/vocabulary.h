// The names of colours, fill patterns, fonts and button-label orientations,
// as the listing writes them: each name held in 16 bytes, so that it is
// copied in one move.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "rip/vocabulary.h"
#include "vscr/listing_text.h"
#include "vscr/streams.h"

namespace vscr {

using Name = PaddedText<16>;
using Vocabulary = std::span<const Name>;

template <std::size_t N>
consteval std::array<Name, N> Names(const std::string_view (&names)[N]) {
  std::array<Name, N> padded{};
  for (std::size_t i = 0; i < N; ++i) padded[i] = Padded<16>(names[i]);
  return padded;
}

inline constexpr auto colors = Names(rip::kColors);
inline constexpr auto patterns = Names(rip::kPatterns);
inline constexpr auto fonts = Names(rip::kFonts);
inline constexpr auto orients = Names(rip::kOrients);

// What a name takes in a record at most: the longest name, or what stands
// for a value with no name, "UNKNOWN(-6771)".
inline constexpr std::size_t kMaxNameText = [] {
  std::size_t most = std::string_view("UNKNOWN()").size() + kMaxPairText;
  for (Vocabulary table :
       {Vocabulary(colors), Vocabulary(patterns), Vocabulary(fonts), Vocabulary(orients)}) {
    for (const Name& name : table) most = std::max<std::size_t>(most, name.size);
  }
  return most;
}();

// Writes the name of `value`; a value the table has no entry for is
// written as "UNKNOWN(value)", so the reader still sees what the script held.
inline void WriteName(Writer& dst, Vocabulary table, int value) {
  if (value >= 0 && static_cast<std::size_t>(value) < table.size()) [[likely]] {
    Write(dst, table[static_cast<std::size_t>(value)]);
    return;
  }
  dst.Write("UNKNOWN(");
  WriteNumber(dst, value);
  dst.Put(')');
}

}  // namespace vscr
