# Shared part of the cross-Linux toolchain files: Debian's cross compilers for the triple
# QX_CROSS_TRIPLE, static executables, and qemu-user as the emulator that CTest runs them with.
# Libraries for the target (GoogleTest, libfixmath) come from Debian multiarch packages
# (libgtest-dev:<arch>, libfixmath-dev:<arch>) in /usr/lib/<triple>; host libraries live in
# another directory and are never picked up.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${QX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${QX_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${QX_CROSS_TRIPLE})
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(QX_QEMU_USER NAMES qemu-${QX_QEMU_ARCH} qemu-${QX_QEMU_ARCH}-static)
if(QX_QEMU_USER)
  # -L: the target's C library, for the few programs that tests link dynamically.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QX_QEMU_USER} -L /usr/${QX_CROSS_TRIPLE})
endif()
