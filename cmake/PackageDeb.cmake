# What `cmake --install` puts on a Linux system, and the .debs that cpack
# makes of it, one for each component:
#   kamiori          (cli)      the command-line tool, its manual page, README
#   libkamiori1      (runtime)  the shared library (cmake/InstallLibrary.cmake)
#   libkamiori-dev   (dev)      what programs are built with: the header,
#                               libkamiori.so and .a, kamiori.pc, the CMake
#                               package, the example examples/rebreak.c
#   python3-kamiori  (python)   the Python module, when the build has it
#                               for Debian's python3 (the target
#                               kamiori_python_module)
# Each carries the copyright file and the changelog. tools/package.sh builds
# what they hold (the target kamiori_deb_contents) and packs them into dist/.
include(${CMAKE_CURRENT_LIST_DIR}/InstallDirs.cmake)

# The manual page gets the project's version and is gzipped as Debian ships
# manual pages (-n: no name or time stamp inside, so the bytes stay the same).
set(KAMIORI_MAN_PAGE ${CMAKE_BINARY_DIR}/docs/kamiori.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/kamiori.1 ${KAMIORI_MAN_PAGE} @ONLY)
add_custom_command(OUTPUT ${KAMIORI_MAN_PAGE}.gz
  COMMAND gzip -9nkf ${KAMIORI_MAN_PAGE}
  DEPENDS ${KAMIORI_MAN_PAGE}
  VERBATIM)
add_custom_target(kamiori_man_page ALL DEPENDS ${KAMIORI_MAN_PAGE}.gz)

# CHANGELOG is kept in Debian's changelog format, which lintian reads as the
# package's own changelog.
set(KAMIORI_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/docs/changelog.gz)
add_custom_command(OUTPUT ${KAMIORI_CHANGELOG_GZ}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/CHANGELOG > ${KAMIORI_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG)
add_custom_target(kamiori_changelog ALL DEPENDS ${KAMIORI_CHANGELOG_GZ})

get_target_property(kamiori_soversion kamiori_shared SOVERSION)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME kamiori)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libkamiori${kamiori_soversion})
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkamiori-dev)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-kamiori)
set(kamiori_deb_components cli runtime dev)
set(kamiori_deb_contents kamiori kamiori_man_page kamiori_changelog kamiori_shared kamiori_static)
# Only a module for Debian's own python3 belongs in a Debian package.
if(TARGET kamiori_python_module AND KAMIORI_PYTHON STREQUAL "/usr/bin/python3")
  set(kamiori_deb_python ON)
  list(APPEND kamiori_deb_components python)
  list(APPEND kamiori_deb_contents kamiori_python_module)
endif()
# Installing and packing build nothing: this builds what the packages hold.
add_custom_target(kamiori_deb_contents DEPENDS ${kamiori_deb_contents})

# The command-line tool.
install(TARGETS kamiori RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
install(FILES ${KAMIORI_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kamiori COMPONENT cli)
install(FILES ${PROJECT_SOURCE_DIR}/docs/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kamiori COMPONENT cli)
# The example of the README's "From C", beside the files it is built with.
install(FILES ${PROJECT_SOURCE_DIR}/examples/rebreak.c
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_DEV_PACKAGE_NAME}/examples COMPONENT dev)
# Debian wants the copyright file and the changelog in every package.
foreach(component ${kamiori_deb_components})
  string(TOUPPER ${component} upper)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/copyright ${KAMIORI_CHANGELOG_GZ}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
          COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${kamiori_deb_components})
set(CPACK_PACKAGE_NAME kamiori)
# A placeholder address in the reserved .invalid domain: the project has no
# mailing address of its own yet, and Debian wants a well-formed one.
set(CPACK_PACKAGE_CONTACT "Kamiori Developers <kamiori@users.noreply.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Each package's description begins with its own summary line (cpack would
# put one summary, CPACK_PACKAGE_DESCRIPTION_SUMMARY, before all of them).
set(kamiori_summary "re-break Japanese text into lines of N CP932 bytes")
set(kamiori_library_description
    "libkamiori re-breaks Japanese (or mixed Japanese and Latin) text into lines
of at most N bytes, as the command-line tool kamiori does: a character counts
2 bytes when its code page 932 (Windows Shift_JIS) form is double-byte and 1
otherwise, closing marks that would begin a line are hung on the previous
line, and the text's own line breaks are kept. Its C API takes kamiori's
options by name, re-breaks a whole text at once or one of any length in
pieces, and measures a text's widest line.")

# kamiori is linked statically (cli/CMakeLists.txt): it needs no shared
# library, so the package depends on nothing (and tells lintian so).
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION text)
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "re-break Japanese text into lines of N code page 932 bytes
kamiori re-breaks Japanese (or mixed Japanese and Latin) text into lines of
at most N bytes, counting a character as 2 bytes when its code page 932
(Windows Shift_JIS) form is double-byte and 1 otherwise. Closing marks that
would begin a line are hung on the previous line, and the text's own line
breaks are kept. It reads and writes UTF-8, code page 932 and UTF-16LE,
from files and pipes of any size.")

# The shared library: its shlibs file gives the programs linked with it their
# Depends, and the ldconfig trigger updates the loader's cache. Its own
# Depends are dpkg-shlibdeps' (cmake/DebLibraryDepends.cmake), found before
# packing: were cpack to find them, it would also put ldconfig calls into the
# maintainer scripts, which the trigger replaces.
set(kamiori_control ${CMAKE_BINARY_DIR}/deb-control/${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME})
file(WRITE ${kamiori_control}/shlibs
  "libkamiori ${kamiori_soversion} ${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (>= ${PROJECT_VERSION})\n")
file(WRITE ${kamiori_control}/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${kamiori_control}/shlibs ${kamiori_control}/triggers)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${kamiori_summary} - shared library
${kamiori_library_description}

This package holds the shared library.")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake CONTENT
  "set(KAMIORI_SHARED_LIBRARY \"$<TARGET_FILE:kamiori_shared>\")
set(KAMIORI_SHLIBDEPS_DIR \"${CMAKE_BINARY_DIR}/deb-control/shlibdeps\")
include(\"${CMAKE_CURRENT_LIST_DIR}/DebLibraryDepends.cmake\")\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)

set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_DESCRIPTION "${kamiori_summary} - development files
${kamiori_library_description}

This package holds what programs are built with: the header kamiori/kamiori.h,
the libraries to link (shared and static), kamiori.pc for pkg-config, the
CMake package Kamiori (find_package(Kamiori), target Kamiori::kamiori) and an
example program.")

# The Python module holds libkamiori.a (linked statically): it depends on the
# Python version it was built for and on what dpkg-shlibdeps finds in it.
if(kamiori_deb_python)
  string(REPLACE "." ";" python_version "${KAMIORI_PYTHON_VERSION}")
  list(GET python_version 0 python_major)
  list(GET python_version 1 python_minor)
  math(EXPR next_minor "${python_minor} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${python_major}.${python_minor}), python3 (<< ${python_major}.${next_minor})")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "${kamiori_summary} - Python 3 module
${kamiori_library_description}

This package holds the Python 3 module kamiori, with libkamiori built in.")
endif()
include(CPack)
