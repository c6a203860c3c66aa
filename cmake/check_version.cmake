# check_version.cmake - every place that states the release carries project(VERSION).
#   cmake -DQX_SOURCE_DIR=<src> -DQX_VERSION=<x.y.z> -P check_version.cmake
# The header's QX_MATH_VERSION string and its MAJOR, MINOR, PATCH and NUMBER macros (kept
# literally in the header, which must work when include/ is copied alone), the newest
# section of CHANGELOG.md, library.json (PlatformIO) and library.properties (Arduino).
cmake_minimum_required(VERSION 3.16)
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" ok "${QX_VERSION}")
if(NOT ok)
  message(FATAL_ERROR "QX_VERSION '${QX_VERSION}' is not x.y.z")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(patch ${CMAKE_MATCH_3})
math(EXPR number "${major} * 10000 + ${minor} * 100 + ${patch}")
set(failures "")

function(expect_match file regex expected what)
  file(READ ${QX_SOURCE_DIR}/${file} text)
  if(NOT text MATCHES "${regex}")
    set(failures "${failures}\n  ${file}: no ${what}" PARENT_SCOPE)
  elseif(NOT CMAKE_MATCH_1 STREQUAL expected)
    set(failures "${failures}\n  ${file}: ${what} is ${CMAKE_MATCH_1}, expected ${expected}" PARENT_SCOPE)
  endif()
endfunction()

set(h include/qx_math.h)
expect_match(${h} "#define QX_MATH_VERSION +\"([^\"]*)\"" ${QX_VERSION} "QX_MATH_VERSION")
expect_match(${h} "#define QX_MATH_VERSION_MAJOR +([0-9]+)" ${major} "QX_MATH_VERSION_MAJOR")
expect_match(${h} "#define QX_MATH_VERSION_MINOR +([0-9]+)" ${minor} "QX_MATH_VERSION_MINOR")
expect_match(${h} "#define QX_MATH_VERSION_PATCH +([0-9]+)" ${patch} "QX_MATH_VERSION_PATCH")
expect_match(${h} "#define QX_MATH_VERSION_NUMBER +([0-9]+)L" ${number} "QX_MATH_VERSION_NUMBER")
# The first "## x.y.z" heading is the newest release.
expect_match(CHANGELOG.md "\n## ([0-9]+\\.[0-9]+\\.[0-9]+)" ${QX_VERSION} "newest CHANGELOG section")
expect_match(library.json "\"version\": *\"([^\"]*)\"" ${QX_VERSION} "library.json version")
expect_match(library.properties "\nversion=([^\n]*)" ${QX_VERSION} "library.properties version")

if(failures)
  message(FATAL_ERROR "version ${QX_VERSION} of project() not found everywhere:${failures}")
endif()
message("version ${QX_VERSION} (number ${number}) in the header, CHANGELOG.md, library.json and library.properties")
