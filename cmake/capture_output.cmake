# Runs one program and stores its standard output for a checker test.
#   cmake -DPROGRAM=<exe> [-DEMULATOR=<runner;args>] [-DARGS=<a;b>] -DOUTPUT=<file> -P capture_output.cmake
# Fails when the program exits with a status other than 0 or writes to standard error.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS}
                OUTPUT_FILE ${OUTPUT} ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ${ARGS} exited with status ${rc}\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} ${ARGS} wrote to standard error:\n${err}")
endif()
