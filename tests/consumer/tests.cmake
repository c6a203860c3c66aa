# The consumer tests: QX_Math used the way other projects use it, each step in a clean tree
# under <build>/tests/consumer/ (run.cmake says what each mode checks). The nested builds
# use this build's host compilers without its sanitizer flags, so they run in the plain host
# build only.
#   consumer_bare         top level without GoogleTest, Benchmark, libfixmath: the library alone
#   consumer_install      builds and installs the library alone (fixture of the next two)
#   consumer_package      find_package(QXMath 2.0 CONFIG) on the installed package
#   consumer_pkgconfig    the flags of pkg-config qx_math
#   consumer_subdir       add_subdirectory with no build type: none is set for the parent
#   consumer_debug        a Debug parent stays Debug and compiles the library so
#   consumer_shared       a shared library of the parent links the static library
#   consumer_export       a parent installs and exports its own target linking QXMath::qx_math
#   consumer_strict       a C++ parent with -Wold-style-cast -Wuseless-cast -Wpadded -Werror
#   consumer_strict_clang the same with clang++ -Weverything -Werror, when clang is there
#   consumer_<cortex-m>   the library and an image for each Cortex-M core with the toolchain
#                         file and user CMAKE_C_FLAGS/CMAKE_CXX_FLAGS (arm-none-eabi-gcc)
#   consumer_firmware_manifests  the library as PlatformIO and Arduino build it, Cortex-M0+
if(CMAKE_CROSSCOMPILING OR QX_SANITIZE)
  return()
endif()

set(qx_consumer_dir ${CMAKE_CURRENT_BINARY_DIR}/consumer)
set(qx_consumer_run ${CMAKE_COMMAND} -DQX_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${qx_consumer_dir}
    "-DGENERATOR=${CMAKE_GENERATOR}" -DC_COMPILER=${CMAKE_C_COMPILER}
    -DCXX_COMPILER=${CMAKE_CXX_COMPILER} -DQX_EXPECTED_VERSION=${PROJECT_VERSION})
set(qx_consumer_script ${PROJECT_SOURCE_DIR}/tests/consumer/run.cmake)

foreach(mode bare install package pkgconfig subdir debug shared export)
  add_test(NAME consumer_${mode} COMMAND ${qx_consumer_run} -DMODE=${mode} -P ${qx_consumer_script})
endforeach()
set_tests_properties(consumer_install PROPERTIES FIXTURES_SETUP qx_installed)
set_tests_properties(consumer_package consumer_pkgconfig PROPERTIES FIXTURES_REQUIRED qx_installed)

# -Wuseless-cast is a GCC warning; with clang the strict build is the -Weverything one.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_test(NAME consumer_strict COMMAND ${qx_consumer_run} -DMODE=strict -P ${qx_consumer_script})
endif()
find_program(QX_CONSUMER_CLANGXX NAMES clang++-14 clang++)
if(QX_CONSUMER_CLANGXX)
  add_test(NAME consumer_strict_clang
           COMMAND ${qx_consumer_run} -DMODE=strict_clang -DCLANGXX=${QX_CONSUMER_CLANGXX}
                   -P ${qx_consumer_script})
endif()

find_program(QX_ARM_NONE_EABI_GCC arm-none-eabi-gcc)
if(QX_ARM_NONE_EABI_GCC)
  # <test name> <QX_ARM_CPU> <Tag_CPU_name> <float ABI> <user flags>: the user's flags
  # include an optimisation level and a definition that must reach every compile, and for
  # the hard-float variants the float ABI and FPU, which the toolchain file takes over.
  set(qx_cortex_variants
    "cortex-m0|cortex-m0|6S-M|soft|-O2 -DQX_USER_FLAG=1"
    "cortex-m0plus|cortex-m0plus|6S-M|soft|-O2 -DQX_USER_FLAG=1"
    "cortex-m3|cortex-m3|7-M|soft|-O2 -DQX_USER_FLAG=1"
    "cortex-m4|cortex-m4|7E-M|soft|-O2 -DQX_USER_FLAG=1"
    "cortex-m4f|cortex-m4|7E-M|hard|-mfloat-abi=hard -mfpu=fpv4-sp-d16 -DQX_USER_FLAG=1"
    "cortex-m7|cortex-m7|7E-M|hard|-mfloat-abi=hard -mfpu=fpv5-d16 -DQX_USER_FLAG=1"
    "cortex-m33|cortex-m33|8-M.MAIN|soft|-O2 -DQX_USER_FLAG=1")
  foreach(variant IN LISTS qx_cortex_variants)
    string(REPLACE "|" ";" fields "${variant}")
    list(GET fields 0 name)
    list(GET fields 1 cpu)
    list(GET fields 2 expect)
    list(GET fields 3 fp)
    list(GET fields 4 flags)
    set(suffix "")
    if(NOT name STREQUAL cpu)
      set(suffix -hard)
    endif()
    add_test(NAME consumer_${name}
             COMMAND ${qx_consumer_run} -DMODE=cortex -DARM_CPU=${cpu} -DARM_EXPECT=${expect}
                     -DARM_FP=${fp} "-DARM_USER_FLAGS=${flags}" -DARM_TREE_SUFFIX=${suffix}
                     -P ${qx_consumer_script})
  endforeach()
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(Python3_Interpreter_FOUND)
    add_test(NAME consumer_firmware_manifests
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/consumer/firmware_manifests.py
                     ${PROJECT_SOURCE_DIR} ${qx_consumer_dir}/manifests)
  endif()
endif()
