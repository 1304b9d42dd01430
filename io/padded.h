// Short texts kept in a fixed number of bytes, their size in the last one:
// each is copied in moves of a size known when compiling, at most
// kStoreSlack bytes each, and the writer then moves on by its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/stream.h"

namespace io {

template <std::size_t kBytes>
struct PaddedText {
  static_assert(kBytes <= 256 && (kBytes <= kStoreSlack || kBytes % kStoreSlack == 0));
  char text[kBytes - 1];
  std::uint8_t size;

  constexpr std::string_view view() const { return {text, size}; }
};

template <std::size_t kBytes>
constexpr PaddedText<kBytes> Pad(std::string_view s) {
  if (s.size() >= kBytes) throw "text too long to pad";
  PaddedText<kBytes> t{};
  for (std::size_t i = 0; i < s.size(); ++i) t.text[i] = s[i];
  t.size = static_cast<std::uint8_t>(s.size());
  return t;
}

// A short text in one move of the whole, a longer one in moves of
// kStoreSlack bytes, the first in any case: most texts are no longer.
template <std::size_t kBytes>
IO_INLINE void Write(Writer& out, const PaddedText<kBytes>& t) {
  if constexpr (kBytes <= kStoreSlack) {
    out.Store<kBytes>(&t, t.size);
  } else {
    const std::size_t size = t.size;
    out.Store<kStoreSlack>(t.text, size < kStoreSlack ? size : kStoreSlack);
    for (std::size_t at = kStoreSlack; at < size; at += kStoreSlack) {
      out.Store<kStoreSlack>(t.text + at, size - at < kStoreSlack ? size - at : kStoreSlack);
    }
  }
}

}  // namespace io
