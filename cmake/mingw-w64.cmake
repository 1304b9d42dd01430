# Cross-compiles vscr.exe for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64-posix, the posix thread model), and runs what it
# builds under Wine:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VSCR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${VSCR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${VSCR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${VSCR_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VSCR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine's loader itself: Debian's /usr/bin/wine is a wrapper that warns when
# the 32-bit half is missing. The tests set its environment (tests/).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

# Every program a single .exe, with the C++ runtime and the threads inside:
# no DLL to carry beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
