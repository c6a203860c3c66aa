# qx_set_warnings(<target> [LIBRARY])
# Warnings on and fatal for every target of the project. The library also gets -Wconversion
# (implicit narrowing is where fixed-point code hides its bugs) and -Wshadow.
function(qx_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if("LIBRARY" IN_LIST ARGN)
    target_compile_options(${target} PRIVATE -Wconversion -Wshadow -Wcast-qual)
  endif()
endfunction()
