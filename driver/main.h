// The program, from its arguments to its exit status. Declared apart, with
// nothing included, so that the entry compiles at once.
#pragma once

namespace vscr {

// The arguments as POSIX systems give them.
int Main(int argc, char** argv);
// The arguments as Windows gives them, in UTF-16 (Windows only).
int Main(int argc, wchar_t** argv);

}  // namespace vscr
