# 64-bit ARM: Raspberry Pi OS and Debian on the Pi 3, 4 and 5 (crossbuild-essential-arm64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(target aarch64-linux-gnu)
set(emulator qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
