# 32-bit ARM Linux (ARMv7-A, hard float), run under qemu-arm: a 32-bit little-endian target.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(QX_CROSS_TRIPLE arm-linux-gnueabihf)
set(QX_QEMU_ARCH arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
