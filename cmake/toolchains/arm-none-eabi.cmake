# Bare-metal Cortex-M with the GNU Arm Embedded toolchain (Debian gcc-arm-none-eabi and
# libnewlib-arm-none-eabi).
#   cmake -S <project> -B build/m4f -DCMAKE_TOOLCHAIN_FILE=<qx>/cmake/toolchains/arm-none-eabi.cmake \
#         -DQX_ARM_CPU=cortex-m4 -DQX_ARM_FLOAT_ABI=hard
#
# QX_ARM_CPU picks the core:
#   cortex-m0, cortex-m0plus  ARMv6-M: Thumb-1, no divide instruction, no 64-bit multiply
#   cortex-m3                 ARMv7-M: Thumb-2, hardware divide
#   cortex-m4                 ARMv7E-M: Thumb-2, DSP instructions; FPU fpv4-sp-d16 (M4F)
#   cortex-m7                 ARMv7E-M; FPU fpv5-d16 (single and double precision)
#   cortex-m33                ARMv8-M Mainline; FPU fpv5-sp-d16
# QX_ARM_FLOAT_ABI is always passed explicitly: soft (no FPU use, the default), softfp (FPU
# instructions, arguments in integer registers) or hard (arguments in FPU registers; the
# whole program must use it). softfp and hard need a core with an FPU and select its -mfpu.
# The library itself is integer-only; the ABI matters because every object of an image,
# and the C library picked by the linker, must agree on it. When CMAKE_C_FLAGS already
# holds -mfloat-abi=<abi> and QX_ARM_FLOAT_ABI is not given, that ABI is taken.
#
# The core, instruction set and ABI flags are added as compile and link options of the
# project, not through CMAKE_<LANG>_FLAGS_INIT, so a user's CMAKE_C_FLAGS or
# CMAKE_CXX_FLAGS adds to them instead of replacing them. Code is Thumb, one section per
# function and object, so the linker drops what a program does not call. The MinSizeRel
# build type gives -Os; it is what tools/size_report.sh measures.
# C++ has no exceptions, no RTTI, no thread-safe static guards and no atexit registration:
# nothing of the C++ runtime is needed or linked.
#
# Executables are run by qemu's model of the MPS2 AN385 board (a Cortex-M3, which also runs
# ARMv6-M code) with semihosting on: the program's text goes to qemu's output and its exit
# status becomes qemu's.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(QX_ARM_CPU cortex-m3 CACHE STRING
    "Cortex-M core: cortex-m0, cortex-m0plus, cortex-m3, cortex-m4, cortex-m7 or cortex-m33")
set_property(CACHE QX_ARM_CPU PROPERTY STRINGS cortex-m0 cortex-m0plus cortex-m3 cortex-m4 cortex-m7
                                               cortex-m33)
if(NOT DEFINED QX_ARM_FLOAT_ABI AND "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}" MATCHES "-mfloat-abi=([a-z]+)")
  set(QX_ARM_FLOAT_ABI ${CMAKE_MATCH_1} CACHE STRING "Float ABI: soft, softfp or hard")
endif()
set(QX_ARM_FLOAT_ABI soft CACHE STRING "Float ABI: soft, softfp or hard")
set_property(CACHE QX_ARM_FLOAT_ABI PROPERTY STRINGS soft softfp hard)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QX_ARM_CPU QX_ARM_FLOAT_ABI)

set(qx_fpu_cortex-m4 fpv4-sp-d16)
set(qx_fpu_cortex-m7 fpv5-d16)
set(qx_fpu_cortex-m33 fpv5-sp-d16)
if(NOT QX_ARM_CPU MATCHES "^cortex-m(0|0plus|3|4|7|33)$")
  message(FATAL_ERROR "QX_ARM_CPU '${QX_ARM_CPU}' is not one of cortex-m0, cortex-m0plus, "
                      "cortex-m3, cortex-m4, cortex-m7, cortex-m33")
endif()
if(QX_ARM_FLOAT_ABI STREQUAL "soft")
  set(qx_arm_abi_flags -mfloat-abi=soft)
elseif(QX_ARM_FLOAT_ABI MATCHES "^(softfp|hard)$")
  if(NOT DEFINED qx_fpu_${QX_ARM_CPU})
    message(FATAL_ERROR "QX_ARM_FLOAT_ABI=${QX_ARM_FLOAT_ABI} needs an FPU; ${QX_ARM_CPU} has none (use soft)")
  endif()
  set(qx_arm_abi_flags -mfloat-abi=${QX_ARM_FLOAT_ABI} -mfpu=${qx_fpu_${QX_ARM_CPU}})
else()
  message(FATAL_ERROR "QX_ARM_FLOAT_ABI '${QX_ARM_FLOAT_ABI}' is not soft, softfp or hard")
endif()

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_ASM_COMPILER arm-none-eabi-gcc)
# Compiler checks build a static library: there is no start-up code to link a test program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# A user's own -mcpu or -mfloat-abi that disagrees would be overridden without a word.
foreach(qx_flags_var CMAKE_C_FLAGS CMAKE_CXX_FLAGS)
  if("${${qx_flags_var}}" MATCHES "-mfloat-abi=([a-z]+)" AND NOT CMAKE_MATCH_1 STREQUAL QX_ARM_FLOAT_ABI)
    message(FATAL_ERROR "${qx_flags_var} asks for -mfloat-abi=${CMAKE_MATCH_1} but QX_ARM_FLOAT_ABI "
                        "is ${QX_ARM_FLOAT_ABI}: set -DQX_ARM_FLOAT_ABI=${CMAKE_MATCH_1}")
  endif()
  if("${${qx_flags_var}}" MATCHES "-mcpu=([a-z0-9+.-]+)" AND NOT CMAKE_MATCH_1 STREQUAL QX_ARM_CPU)
    message(FATAL_ERROR "${qx_flags_var} asks for -mcpu=${CMAKE_MATCH_1} but QX_ARM_CPU is "
                        "${QX_ARM_CPU}: set -DQX_ARM_CPU instead")
  endif()
endforeach()

# The toolchain file is read at every project() and in every compiler check. The options go
# to the first directory configured; subdirectories inherit them.
get_property(qx_arm_options_added GLOBAL PROPERTY QX_ARM_OPTIONS_ADDED)
if(NOT qx_arm_options_added)
  set_property(GLOBAL PROPERTY QX_ARM_OPTIONS_ADDED ON)
  set(qx_arm_target_flags -mcpu=${QX_ARM_CPU} -mthumb ${qx_arm_abi_flags})
  add_compile_options(${qx_arm_target_flags} -ffunction-sections -fdata-sections
                      "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-fno-threadsafe-statics;-fno-use-cxa-atexit>")
  # The linker driver needs the same flags to pick the matching C library (multilib).
  add_link_options(${qx_arm_target_flags})
endif()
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
