// How a record is named and started. A row of the command table names its
// record once; the translators below write the heading, "\n" and the
// record's name and a colon, and then what the record holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vscr/listing_text.h"
#include "vscr/streams.h"

namespace vscr {

// A text given as a template argument: Shape<"LINE", ...>.
template <std::size_t N>
struct FixedString {
  char text[N];
  // Implicit, so that a string literal is a template argument.
  consteval FixedString(const char (&s)[N]) { std::copy(s, s + N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// The texts `parts` one after another, as a constant.
template <FixedString... kParts>
struct Joined {
  static constexpr std::size_t kSize = (kParts.view().size() + ...);
  static constexpr auto kText = [] {
    std::array<char, kSize> t{};
    std::size_t at = 0;
    for (std::string_view part : {kParts.view()...}) {
      for (char c : part) t[at++] = c;
    }
    return t;
  }();
  static constexpr std::string_view view() { return {kText.data(), kSize}; }
};

// Writes a text known when compiling: up to eight bytes in one store,
// nothing at all for an empty one.
template <std::string_view (*kText)()>
void WriteConstant(Writer& dst) {
  constexpr std::string_view kView = kText();
  if constexpr (kView.size() > sizeof(std::uint64_t)) {
    dst.Write(kView);
  } else if constexpr (!kView.empty()) {
    constexpr Word kWord = Pack(kView);
    Write(dst, kWord);
  }
}

// "\nNAME:", with which every record starts.
template <FixedString kName>
void WriteHeading(Writer& dst) {
  WriteConstant<Joined<"\n", kName, ":">::view>(dst);
}

// The size of the texts `parts` together: a part of a record's bound.
template <class... Text>
constexpr std::size_t TextSize(Text... parts) {
  return (std::string_view(parts).size() + ... + 0);
}

// A record of its name alone. Whatever parameters the script gives such a
// command are left for the scanner to pass over.
template <FixedString kName>
struct NameOnly {
  static constexpr std::string_view kRecord = kName.view();
  static constexpr std::size_t kMaxRecord = TextSize("\n", kRecord, ":");
  static void Translate(Reader&, Writer& dst) { WriteHeading<kName>(dst); }
};

// A record whose heading is followed by what `Fields::Write` reads and
// writes, which takes at most `Fields::kMaxSize` bytes.
template <FixedString kName, class Fields>
struct Record {
  static constexpr std::string_view kRecord = kName.view();
  static constexpr std::size_t kMaxRecord = TextSize("\n", kRecord, ":") + Fields::kMaxSize;
  static void Translate(Reader& src, Writer& dst) {
    WriteHeading<kName>(dst);
    Fields::Write(src, dst);
  }
};

}  // namespace vscr
