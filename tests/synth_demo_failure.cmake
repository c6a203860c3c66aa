# synth_demo must report a file it cannot write: a non-zero status and a message on standard
# error, for a path in a missing directory and, where it exists, for the full device.
#   cmake -DPROGRAM=<exe> [-DEMULATOR=<runner;args>] -DMISSING_DIR=<dir> -P synth_demo_failure.cmake
set(paths ${MISSING_DIR}/no/such/dir/out.wav)
if(EXISTS /dev/full)
  list(APPEND paths /dev/full)
endif()
foreach(path IN LISTS paths)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${path} OUTPUT_QUIET ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(rc STREQUAL "0" OR NOT err MATCHES "synth_demo: .*${path}")
    message(FATAL_ERROR "synth_demo ${path}: status ${rc}, standard error '${err}'")
  endif()
endforeach()
