# 32-bit Windows (g++-mingw-w64-i686-posix), which also runs on 64-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(target i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
