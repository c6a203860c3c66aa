# FindLibfixmath: Debian's libfixmath-dev ships headers under <include>/libfixmath and the
# static library liblibfixmath.a, with no CMake or pkg-config file.
# Defines the imported target Libfixmath::Libfixmath.
find_path(Libfixmath_INCLUDE_DIR NAMES fix16.h PATH_SUFFIXES libfixmath)
find_library(Libfixmath_LIBRARY NAMES liblibfixmath.a libfixmath.a libfixmath)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Libfixmath
  REQUIRED_VARS Libfixmath_LIBRARY Libfixmath_INCLUDE_DIR
  REASON_FAILURE_MESSAGE "libfixmath is needed by angle_audit and the benchmarks: install the Debian package libfixmath-dev (apt-get install libfixmath-dev)")

if(Libfixmath_FOUND AND NOT TARGET Libfixmath::Libfixmath)
  add_library(Libfixmath::Libfixmath STATIC IMPORTED)
  set_target_properties(Libfixmath::Libfixmath PROPERTIES
    IMPORTED_LOCATION "${Libfixmath_LIBRARY}"
    IMPORTED_LINK_INTERFACE_LANGUAGES C
    INTERFACE_INCLUDE_DIRECTORIES "${Libfixmath_INCLUDE_DIR}")
endif()
mark_as_advanced(Libfixmath_INCLUDE_DIR Libfixmath_LIBRARY)
