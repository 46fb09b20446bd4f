# 32-bit ARM with hardware floating point: Raspberry Pi OS on the Pi 2, 3 and Zero 2, and on any
# Pi booted 32-bit (crossbuild-essential-armhf).
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(target arm-linux-gnueabihf)
set(emulator qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
