# 8-bit AVR with Debian's gcc-avr (avr-gcc and avr-g++ 5.4, C++14) and avr-libc.
#   cmake -S tests/embedded -B build/avr-atmega328p \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/avr.cmake [-DQX_AVR_MCU=atmega328p]
# QX_AVR_MCU is the part (default the ATmega328P of the Arduino Uno: 32 KB flash, 2 KB RAM,
# hardware 8 x 8 multiply, no divide, 16-bit int). Code is one section per function and
# object; the MinSizeRel build type gives -Os. The library's constant tables live in program
# memory here (QX_ROM in src/qx_internal.h). C++ has no exceptions, no RTTI, no thread-safe
# static guards: nothing of the C++ runtime is linked.
#
# tests/embedded runs its images under platform/avr/simavr_run, a small program against
# libsimavr that it builds on the host (libsimavr-dev).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)

set(QX_AVR_MCU atmega328p CACHE STRING "AVR part, as avr-gcc -mmcu names it")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QX_AVR_MCU)
set(QX_EMBEDDED_PLATFORM avr)
set(QX_EMBEDDED_VARIANT ${QX_AVR_MCU})
# avr-g++ 5.4 knows C++14 at most; the library's sources compile as C++14.
set(CMAKE_CXX_STANDARD 14)

set(CMAKE_C_COMPILER avr-gcc)
set(CMAKE_CXX_COMPILER avr-g++)
set(CMAKE_ASM_COMPILER avr-gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(QX_AVR_FLAGS "-mmcu=${QX_AVR_MCU} -ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_INIT "${QX_AVR_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${QX_AVR_FLAGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--gc-sections")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
