# 64-bit IBM Z Linux, run under qemu-s390x: a big-endian target.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(QX_CROSS_TRIPLE s390x-linux-gnu)
set(QX_QEMU_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
