# Cross-building for 64-bit Windows with MinGW-w64 on Debian 12
# (g++-mingw-w64-x86-64-posix: the POSIX thread model, which std::thread
# needs). Programs are linked statically, so each .exe runs on a bare Windows
# or under Wine without the compiler's DLLs beside it.
#   cmake --preset windows            (CMakePresets.json)
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake -DVEXLO_QT=OFF
# How the tests run under Wine is in Wine.cmake.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(vexlo_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${vexlo_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${vexlo_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${vexlo_mingw}-windres)

# Libraries and headers only from the MinGW-w64 tree, build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${vexlo_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
