# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): the Depends of
# the shared library's package, as dpkg-shlibdeps reads them from the library
# (libc6, libgcc-s1, libstdc++6 with their least versions). dpkg-shlibdeps
# wants to run in a source tree, so it gets an empty debian/control.
#   KAMIORI_SHARED_LIBRARY  the built libkamiori.so.1.x.y
#   KAMIORI_SHLIBDEPS_DIR   a folder to run it in
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(WRITE ${KAMIORI_SHLIBDEPS_DIR}/debian/control "")
execute_process(COMMAND dpkg-shlibdeps -O ${KAMIORI_SHARED_LIBRARY}
  WORKING_DIRECTORY ${KAMIORI_SHLIBDEPS_DIR}
  OUTPUT_VARIABLE depends ERROR_VARIABLE errors RESULT_VARIABLE failed
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR NOT depends MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps ${KAMIORI_SHARED_LIBRARY}: ${errors}")
endif()
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
