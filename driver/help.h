// What the program says on the console, apart from file names.
#pragma once

namespace vscr {

// The banner: first line of every listing, title of every console message.
inline constexpr char kBanner[] =
    "VECTORSCRIBER Rel:#1 v10/05/94 <*> [Lanternfold-Lab] <*> Quillhaven";

void PrintHelp(const char* hdr);

}  // namespace vscr
