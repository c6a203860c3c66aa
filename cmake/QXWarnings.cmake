# qx_set_warnings(<target> [LIBRARY])
# Warnings on for every target of the project. The library also gets -Wconversion (implicit
# narrowing is where fixed-point code hides its bugs), -Wshadow and -Wcast-qual. The
# warnings are errors only with QX_WARNINGS_AS_ERRORS (on in the presets and CI), never in a
# parent project's build. All of it is private to the target: nothing reaches a consumer.
function(qx_set_warnings target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QX_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if("LIBRARY" IN_LIST ARGN)
    target_compile_options(${target} PRIVATE -Wconversion -Wshadow -Wcast-qual)
  endif()
endfunction()
