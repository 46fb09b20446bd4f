# Cross-builds the Linux program with Debian's cross compilers and multiarch: the target's
# libraries (qt6-base-dev:ARCH and the rest) installed beside the machine's own, in
# /usr/lib/${target}, and Qt's build tools (moc, rcc, uic) the machine's own, which Debian
# packages for every architecture alike. A toolchain file of ours (linux-aarch64.cmake,
# linux-armhf.cmake) names the target before it includes this one.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${target}-gcc)
set(CMAKE_CXX_COMPILER ${target}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${target})
set(PKG_CONFIG_EXECUTABLE ${target}-pkg-config)
set(QT_HOST_PATH /usr)
# The tests run under qemu-user, with the target's dynamic loader and libraries from multiarch.
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator})
