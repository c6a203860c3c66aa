# run.cmake - one step of the consumer test, in a clean tree under WORK_DIR.
#   cmake -DMODE=<install|package|pkgconfig|subdir> -DQX_SOURCE_DIR=<src> -DWORK_DIR=<dir>
#         -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> -DGENERATOR=<generator>
#         [-DQX_EXPECTED_VERSION=<x.y.z>] -P run.cmake
# install    configures and builds QX_Math alone from source and installs it into
#            WORK_DIR/prefix (the fixture of package and pkgconfig)
# package    builds tests/consumer with find_package(QXMath 2.0 CONFIG) on that prefix
# pkgconfig  compiles tests/consumer/main.c with the flags of `pkg-config qx_math`
# subdir     builds tests/consumer with add_subdirectory(<src>)
# The consumer program then runs and must exit with status 0.
cmake_minimum_required(VERSION 3.25)
set(consumer_src ${QX_SOURCE_DIR}/tests/consumer)
set(prefix ${WORK_DIR}/prefix)
set(tree ${WORK_DIR}/${MODE})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}")
  if(NOT rc STREQUAL "0")
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${tree})
set(tools -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})

if(MODE STREQUAL "install")
  file(REMOVE_RECURSE ${prefix})
  run(${CMAKE_COMMAND} -S ${QX_SOURCE_DIR} -B ${tree} ${tools} -DCMAKE_BUILD_TYPE=Release
      -DQX_BUILD_TESTS=OFF -DQX_BUILD_EXAMPLES=OFF -DQX_BUILD_BENCH=OFF)
  run(${CMAKE_COMMAND} --build ${tree})
  run(${CMAKE_COMMAND} --install ${tree} --prefix ${prefix})
  return()
elseif(MODE STREQUAL "package")
  run(${CMAKE_COMMAND} -S ${consumer_src} -B ${tree} ${tools} -DQX_CONSUMER_MODE=package
      -DCMAKE_PREFIX_PATH=${prefix} -DQX_EXPECTED_VERSION=${QX_EXPECTED_VERSION})
  run(${CMAKE_COMMAND} --build ${tree})
  set(program ${tree}/consumer)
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
  set(program ${tree}/consumer)
elseif(MODE STREQUAL "subdir")
  run(${CMAKE_COMMAND} -S ${consumer_src} -B ${tree} ${tools} -DQX_CONSUMER_MODE=subdir
      -DQX_SOURCE_DIR=${QX_SOURCE_DIR})
  run(${CMAKE_COMMAND} --build ${tree})
  set(program ${tree}/consumer)
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

run(${program})
