# run.cmake - one consumer test, in a clean tree under WORK_DIR.
#   cmake -DMODE=<mode> -DQX_SOURCE_DIR=<src> -DWORK_DIR=<dir> -DC_COMPILER=<cc>
#         -DCXX_COMPILER=<c++> -DGENERATOR=<generator> [-DQX_EXPECTED_VERSION=<x.y.z>]
#         [-DCLANGXX=<clang++>] [-DARM_CPU=<cpu> -DARM_USER_FLAGS=<flags>] -P run.cmake
# bare       QX_Math at top level with GoogleTest, Google Benchmark and libfixmath hidden:
#            configures with a warning per skipped part, builds the library alone
# install    configures and builds QX_Math alone from source and installs it into
#            WORK_DIR/prefix (the fixture of package and pkgconfig)
# package    builds tests/consumer with find_package(QXMath 2.0 CONFIG) on that prefix
# pkgconfig  compiles tests/consumer/main.c with the flags of `pkg-config qx_math`
# subdir     builds tests/consumer with add_subdirectory(<src>) and no build type: the
#            parent's build type stays empty
# debug      the same as a Debug parent: the build type stays Debug
# shared     a shared library of the parent links the static library
# export     tests/consumer/exporter installs and exports its own library linking
#            QXMath::qx_math, and tests/consumer/exporter/user uses that package
# strict     a C++ program of the parent built with -Wold-style-cast -Wuseless-cast
#            -Wpadded -Wconversion -Wsign-conversion -Werror at C++11, while the parent's
#            CMAKE_CXX_FLAGS hold the same warnings (not errors) for the library's sources
# strict_clang  the same program with clang++ -Weverything -Werror (no reserved identifiers)
# cortex     tests/consumer/firmware for ARM_CPU with cmake/toolchains/arm-none-eabi.cmake
#            and the user's ARM_USER_FLAGS in CMAKE_C_FLAGS and CMAKE_CXX_FLAGS: the flags
#            reach every compile, every object's attributes (arm-none-eabi-readelf -A) match
#            the core and float ABI, the image links, and runs under qemu where a board of
#            that core exists
# The consumer program then runs and must exit with status 0.
cmake_minimum_required(VERSION 3.16)
set(consumer_src ${QX_SOURCE_DIR}/tests/consumer)
set(prefix ${WORK_DIR}/prefix)
set(tree ${WORK_DIR}/${MODE})
if(MODE STREQUAL "cortex")
  set(tree ${WORK_DIR}/${ARM_CPU}${ARM_TREE_SUFFIX})
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL "0")
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# cache_value(<tree> <name> <variable>): a value of <tree>/CMakeCache.txt.
function(cache_value dir name var)
  file(STRINGS ${dir}/CMakeCache.txt line REGEX "^${name}:[A-Z]+=")
  string(REGEX REPLACE "^${name}:[A-Z]+=" "" value "${line}")
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${tree})
set(tools -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
set(program ${tree}/consumer)

if(MODE STREQUAL "install")
  file(REMOVE_RECURSE ${prefix})
  run(${CMAKE_COMMAND} -S ${QX_SOURCE_DIR} -B ${tree} ${tools} -DCMAKE_BUILD_TYPE=Release
      -DQX_BUILD_TESTS=OFF -DQX_BUILD_EXAMPLES=OFF -DQX_BUILD_BENCH=OFF)
  run(${CMAKE_COMMAND} --build ${tree})
  run(${CMAKE_COMMAND} --install ${tree} --prefix ${prefix})
  return()
elseif(MODE STREQUAL "bare")
  # Top level with the default options, none of the optional packages found: the library
  # configures and builds, and each skipped part names its Debian package.
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${QX_SOURCE_DIR} -B ${tree} ${tools}
                          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                          -DCMAKE_DISABLE_FIND_PACKAGE_Libfixmath=ON
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "the library alone does not configure:\n${out}\n${err}")
  endif()
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  foreach(debian libgtest-dev libfixmath-dev)
    if(NOT err MATCHES "install the Debian package ${debian}")
      message(FATAL_ERROR "no warning names ${debian}:\n${err}")
    endif()
  endforeach()
  run(${CMAKE_COMMAND} --build ${tree})
  if(NOT EXISTS ${tree}/libqx_math.a OR EXISTS ${tree}/tests OR EXISTS ${tree}/examples)
    message(FATAL_ERROR "expected the library alone in ${tree}")
  endif()
  message("the library alone configured and built; the skipped parts named their packages")
  return()
elseif(MODE STREQUAL "package")
  run(${CMAKE_COMMAND} -S ${consumer_src} -B ${tree} ${tools} -DQX_CONSUMER_MODE=package
      -DCMAKE_PREFIX_PATH=${prefix} -DQX_EXPECTED_VERSION=${QX_EXPECTED_VERSION})
  run(${CMAKE_COMMAND} --build ${tree})
elseif(MODE STREQUAL "pkgconfig")
  find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
  # Only the test prefix: a qx_math.pc installed elsewhere on the machine must not be found.
  file(GLOB_RECURSE pc_files ${prefix}/*/qx_math.pc)
  list(LENGTH pc_files n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one qx_math.pc under ${prefix}, found: ${pc_files}")
  endif()
  get_filename_component(pc_dir ${pc_files} DIRECTORY)
  set(ENV{PKG_CONFIG_LIBDIR} ${pc_dir})
  set(ENV{PKG_CONFIG_PATH} "")
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs qx_math
                  RESULT_VARIABLE rc OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "pkg-config found no qx_math in ${pc_dir}")
  endif()
  if(DEFINED QX_EXPECTED_VERSION)
    execute_process(COMMAND ${PKG_CONFIG} --modversion qx_math
                    OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT version STREQUAL QX_EXPECTED_VERSION)
      message(FATAL_ERROR "pkg-config reports qx_math ${version}, expected ${QX_EXPECTED_VERSION}")
    endif()
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY ${tree})
  # The library comes after the source that uses it, as a static library must.
  run(${C_COMPILER} -std=c99 -Wall -Wextra -Wpedantic -Werror ${consumer_src}/main.c ${flags}
      -o ${tree}/consumer)
elseif(MODE MATCHES "^(subdir|debug)$")
  if(MODE STREQUAL "debug")
    set(build_type Debug)
  else()
    set(build_type "")
  endif()
  run(${CMAKE_COMMAND} -S ${consumer_src} -B ${tree} ${tools} -DQX_CONSUMER_MODE=subdir
      -DQX_SOURCE_DIR=${QX_SOURCE_DIR} -DCMAKE_BUILD_TYPE=${build_type}
      -DQX_EXPECT_BUILD_TYPE=${build_type})
  cache_value(${tree} CMAKE_BUILD_TYPE cached)
  if(NOT "${cached}" STREQUAL "${build_type}")
    message(FATAL_ERROR "the parent's cached build type is '${cached}', expected '${build_type}'")
  endif()
  run(${CMAKE_COMMAND} --build ${tree} --verbose)
  # The library is compiled with the parent's build type (Debug: -g, no optimisation).
  if(MODE STREQUAL "debug" AND NOT run_output MATCHES "-g .*src/core.cpp")
    message(FATAL_ERROR "the library was not compiled with the Debug flags:\n${run_output}")
  endif()
elseif(MODE STREQUAL "shared")
  run(${CMAKE_COMMAND} -S ${consumer_src} -B ${tree} ${tools} -DQX_CONSUMER_MODE=shared
      -DQX_SOURCE_DIR=${QX_SOURCE_DIR})
  run(${CMAKE_COMMAND} --build ${tree})
elseif(MODE STREQUAL "export")
  run(${CMAKE_COMMAND} -S ${consumer_src}/exporter -B ${tree}/parent ${tools}
      -DQX_SOURCE_DIR=${QX_SOURCE_DIR} -DCMAKE_BUILD_TYPE=Release)
  run(${CMAKE_COMMAND} --build ${tree}/parent)
  run(${CMAKE_COMMAND} --install ${tree}/parent --prefix ${tree}/prefix)
  run(${CMAKE_COMMAND} -S ${consumer_src}/exporter/user -B ${tree}/user ${tools}
      -DCMAKE_PREFIX_PATH=${tree}/prefix)
  run(${CMAKE_COMMAND} --build ${tree}/user)
  set(program ${tree}/user/user)
elseif(MODE MATCHES "^strict")
  set(warnings -Wall -Wextra -Wpedantic -Wold-style-cast -Wuseless-cast -Wpadded -Wconversion
               -Wsign-conversion)
  set(compilers ${tools})
  if(MODE STREQUAL "strict_clang")
    # Everything clang knows, reserved identifiers included; C++98 compatibility aside.
    set(warnings -Weverything -Wno-c++98-compat -Wno-c++98-compat-pedantic)
    set(compilers -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CLANGXX})
  endif()
  string(REPLACE ";" " " parent_flags "${warnings}")
  run(${CMAKE_COMMAND} -S ${consumer_src} -B ${tree} ${compilers} -DQX_CONSUMER_MODE=strict
      -DQX_SOURCE_DIR=${QX_SOURCE_DIR} "-DQX_STRICT_FLAGS=-std=c++11 ${parent_flags} -Werror"
      "-DCMAKE_CXX_FLAGS=${parent_flags}")
  run(${CMAKE_COMMAND} --build ${tree})
elseif(MODE STREQUAL "cortex")
  # ARM_EXPECT: the Tag_CPU_name every object must carry; ARM_FP: "hard" when the objects
  # must pass floating-point arguments in VFP registers, else none may.
  run(${CMAKE_COMMAND} -S ${consumer_src}/firmware -B ${tree} -G ${GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${QX_SOURCE_DIR}/cmake/toolchains/arm-none-eabi.cmake
      -DQX_SOURCE_DIR=${QX_SOURCE_DIR} -DQX_ARM_CPU=${ARM_CPU} -DCMAKE_BUILD_TYPE=MinSizeRel
      "-DCMAKE_C_FLAGS=${ARM_USER_FLAGS}" "-DCMAKE_CXX_FLAGS=${ARM_USER_FLAGS}"
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
  run(${CMAKE_COMMAND} --build ${tree})
  file(READ ${tree}/compile_commands.json commands)
  string(REGEX MATCHALL "\"command\": \"[^\"]*\"" commands "${commands}")
  separate_arguments(user_flags UNIX_COMMAND "${ARM_USER_FLAGS}")
  foreach(command IN LISTS commands)
    foreach(flag -mcpu=${ARM_CPU} -mthumb ${user_flags})
      string(FIND "${command}" " ${flag} " at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${flag} missing from ${command}")
      endif()
    endforeach()
  endforeach()
  file(GLOB_RECURSE objects ${tree}/qx_math/*.obj)
  list(APPEND objects ${tree}/image.elf)
  foreach(object IN LISTS objects)
    run(arm-none-eabi-readelf -A ${object})
    if(NOT run_output MATCHES "Tag_CPU_name: \"([^\"]*)\"")
      message(FATAL_ERROR "${object}: no Tag_CPU_name\n${run_output}")
    endif()
    set(cpu_name ${CMAKE_MATCH_1})
    string(REGEX MATCH "Tag_THUMB_ISA_use: [^\n]*" isa "${run_output}")
    string(REGEX MATCH "Tag_ABI_VFP_args: [^\n]*" vfp_args "${run_output}")
    string(REGEX MATCH "Tag_FP_arch: [^\n]*" fp_arch "${run_output}")
    if(NOT cpu_name STREQUAL ARM_EXPECT OR isa STREQUAL "")
      message(FATAL_ERROR "${object}: Tag_CPU_name \"${cpu_name}\" (${isa}), expected \"${ARM_EXPECT}\"")
    endif()
    if(ARM_FP STREQUAL "hard" AND NOT vfp_args MATCHES "VFP registers")
      message(FATAL_ERROR "${object}: not the hard-float ABI\n${run_output}")
    elseif(NOT ARM_FP STREQUAL "hard" AND NOT vfp_args STREQUAL "")
      message(FATAL_ERROR "${object}: ${vfp_args}, expected the soft-float ABI")
    endif()
  endforeach()
  list(LENGTH objects n)
  message("${ARM_CPU} ${ARM_USER_FLAGS}: Tag_CPU_name \"${cpu_name}\", ${isa} ${fp_arch} "
          "${vfp_args} (${n} objects checked)")
  run(arm-none-eabi-size ${tree}/image.elf)
  message("${run_output}")
  # Boards of qemu with this core, flash at 0 and RAM at 0x20000000 as image.ld expects.
  set(board_cortex-m0 microbit)
  set(board_cortex-m0plus microbit)
  set(board_cortex-m3 mps2-an385)
  set(board_cortex-m4 mps2-an386)
  set(board_cortex-m7 mps2-an500)
  find_program(QEMU_SYSTEM_ARM qemu-system-arm)
  if(QEMU_SYSTEM_ARM AND DEFINED board_${ARM_CPU})
    run(${QEMU_SYSTEM_ARM} -M ${board_${ARM_CPU}} -nographic -monitor none -serial none
        -semihosting-config enable=on,target=native -kernel ${tree}/image.elf)
    message("image ran on qemu ${board_${ARM_CPU}}: all checks passed")
  endif()
  return()
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

run(${program})
message("${run_output}")
