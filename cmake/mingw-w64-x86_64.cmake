# Cross-compiles every program for 64-bit Windows with mingw-w64 (posix threads)
# and runs the results under Wine through cmake/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BM_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BM_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BM_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${BM_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${BM_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe or .dll that runs by itself: no libstdc++/libgcc/winpthread DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
