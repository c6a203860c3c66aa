# Bare-metal Cortex-M with the GNU Arm Embedded toolchain (Debian gcc-arm-none-eabi and
# libnewlib-arm-none-eabi).
#   cmake -S tests/embedded -B build/cortex-m0 \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-none-eabi.cmake -DQX_ARM_CPU=cortex-m0
# QX_ARM_CPU picks the core: cortex-m0 (ARMv6-M, Thumb-1, no divide instruction) or
# cortex-m3 (ARMv7-M, Thumb-2). Code is Thumb, one section per function and object so that
# the linker drops what a program does not call. The MinSizeRel build type gives -Os; it is
# the default of tests/embedded and what tools/size_report.sh measures.
# C++ has no exceptions, no RTTI, no thread-safe static guards and no atexit registration:
# nothing of the C++ runtime is needed or linked.
#
# Executables are run by qemu's model of the MPS2 AN385 board (a Cortex-M3, which also runs
# ARMv6-M code) with semihosting on: the program's text goes to qemu's output and its exit
# status becomes qemu's.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(QX_ARM_CPU cortex-m3 CACHE STRING "Cortex-M core to build for: cortex-m0 or cortex-m3")
set_property(CACHE QX_ARM_CPU PROPERTY STRINGS cortex-m0 cortex-m3)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QX_ARM_CPU)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_ASM_COMPILER arm-none-eabi-gcc)
# Compiler checks build a static library: there is no start-up code to link a test program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(QX_ARM_FLAGS "-mcpu=${QX_ARM_CPU} -mthumb -ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_INIT "${QX_ARM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT
    "${QX_ARM_FLAGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit")
# Programs bring their own vector table and start-up code; newlib-nano supplies memcpy and
# friends should the compiler emit calls to them. Unused sections are dropped.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostartfiles --specs=nano.specs -Wl,--gc-sections")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QX_QEMU_SYSTEM_ARM qemu-system-arm)
if(QX_QEMU_SYSTEM_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${QX_QEMU_SYSTEM_ARM} -M mps2-an385 -nographic -monitor none -serial none
      -semihosting-config enable=on,target=native -kernel)
endif()
