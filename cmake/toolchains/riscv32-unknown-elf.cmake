# Bare-metal 32-bit RISC-V with Debian's gcc-riscv64-unknown-elf (a multilib compiler that
# also builds RV32) and picolibc-riscv64-unknown-elf.
#   cmake -S tests/embedded -B build/riscv-rv32imac \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/riscv32-unknown-elf.cmake -DQX_RISCV_ARCH=rv32imac
# QX_RISCV_ARCH picks the instruction set and with it the ABI and the multilib (see
# riscv64-unknown-elf-gcc -print-multi-lib; picolibc ships the same set):
#   rv32imac  multiply and divide, atomics, compressed: ABI ilp32
#   rv32i     the base set alone, no multiply or divide instruction: ABI ilp32
#   rv32e     16 registers, no multiply or divide: ABI ilp32e
#   (any other rv32i*/rv32e* multilib works the same way)
# Code is one section per function and object so that the linker drops what a program does
# not call; the MinSizeRel build type gives -Os. C++ has no exceptions, no RTTI, no
# thread-safe static guards and no atexit registration: nothing of the C++ runtime is linked.
#
# Executables are run by qemu's RISC-V "virt" board in machine mode with semihosting on: the
# program's text goes to qemu's output and its exit status becomes qemu's. The emulated hart
# has the M, A and C extensions only where QX_RISCV_ARCH names them, so a multiply in an
# RV32I or RV32E image traps; RV32E code (registers x0..x15 only) runs on the RV32I hart.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR riscv32)

set(QX_RISCV_ARCH rv32imac CACHE STRING "RISC-V instruction set: rv32imac, rv32i, rv32e, ...")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QX_RISCV_ARCH)
if(QX_RISCV_ARCH MATCHES "^rv32e")
  set(QX_RISCV_ABI ilp32e)
else()
  set(QX_RISCV_ABI ilp32)
endif()
# The platform layer of tests/embedded: start-up, linker script and semihosting for this board.
set(QX_EMBEDDED_PLATFORM riscv)
set(QX_EMBEDDED_VARIANT ${QX_RISCV_ARCH})

set(CMAKE_C_COMPILER riscv64-unknown-elf-gcc)
set(CMAKE_CXX_COMPILER riscv64-unknown-elf-g++)
set(CMAKE_ASM_COMPILER riscv64-unknown-elf-gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(QX_RISCV_FLAGS
    "-march=${QX_RISCV_ARCH} -mabi=${QX_RISCV_ABI} -mcmodel=medany --specs=picolibc.specs -ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_INIT "${QX_RISCV_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT
    "${QX_RISCV_FLAGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit")
# Programs bring their own start-up code and linker script; picolibc supplies memcpy and
# friends and libgcc the 64-bit arithmetic (and on RV32I/RV32E the 32-bit multiply and
# divide). Unused sections are dropped.
# The runner has one memory region for code and data: no warning for its RWX segment.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostartfiles -Wl,--gc-sections -Wl,--no-warn-rwx-segments")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu's hart "rv32" with its extensions switched to match QX_RISCV_ARCH.
set(QX_RISCV_CPU "rv32")
foreach(ext m a c)
  if(QX_RISCV_ARCH MATCHES "^rv32[ie][a-z]*${ext}")
    string(APPEND QX_RISCV_CPU ",${ext}=on")
  else()
    string(APPEND QX_RISCV_CPU ",${ext}=off")
  endif()
endforeach()
string(APPEND QX_RISCV_CPU ",f=off,d=off")
find_program(QX_QEMU_SYSTEM_RISCV32 qemu-system-riscv32)
if(QX_QEMU_SYSTEM_RISCV32)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${QX_QEMU_SYSTEM_RISCV32} -M virt -cpu ${QX_RISCV_CPU} -bios none -nographic
      -monitor none -serial none -semihosting-config enable=on,target=native -kernel)
endif()
