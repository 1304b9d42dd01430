// Where the maker can be reached, as the help screen shows it. The street
// and city lines are padded to 25 characters, so each must fit in them.
#pragma once

#include <string_view>

namespace vscr::maker {

inline constexpr const char* kStreet = "17 Lamplight Row";
inline constexpr const char* kCity = "Quillhaven, OR 97999";
inline constexpr const char* kVoice = "(503) 555-0142";
inline constexpr const char* kFax = "(503) 555-0143";
inline constexpr const char* kData = "(503) 555-0144";

static_assert(std::string_view(kStreet).size() <= 25 && std::string_view(kCity).size() <= 25);

}  // namespace vscr::maker
