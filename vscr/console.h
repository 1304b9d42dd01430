// What vscr says on the console: the banner, the help screen, and the
// messages of the run, all on standard output.
#pragma once

namespace vscr {

// The banner: first line of every listing, title of every console message.
inline constexpr char kBanner[] =
    "VECTORSCRIBER Rel:#1 v10/05/94 <*> [Lanternfold-Lab] <*> Quillhaven";

// Writes to the console, formatted as printf does.
[[gnu::format(printf, 1, 2)]] void Say(const char* format, ...);

void PrintHelp(const char* hdr);

}  // namespace vscr
