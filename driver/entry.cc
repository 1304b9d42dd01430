// The program's entry. Apart from the rest of the driver, which the tests
// link with an entry of their own.
#include "driver/main.h"

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return vscr::Main(argc, argv); }
#else
int main(int argc, char** argv) { return vscr::Main(argc, argv); }
#endif
