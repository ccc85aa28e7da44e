# What `cmake --install` puts on a Linux system, and the .deb that cpack makes
# of it: the command-line tool, its manual page, the README, the changelog
# and the copyright file. tools/package.sh builds the package into dist/.
include(GNUInstallDirs)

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

set(KAMIORI_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kamiori)
install(TARGETS kamiori RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KAMIORI_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/copyright
              ${KAMIORI_CHANGELOG_GZ}
        DESTINATION ${KAMIORI_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kamiori)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kamiori)
# A placeholder address in the reserved .invalid domain: the project has no
# mailing address of its own yet, and Debian wants a well-formed one.
set(CPACK_PACKAGE_CONTACT "Kamiori Developers <kamiori@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "re-break Japanese text into lines of N code page 932 bytes")
set(CPACK_PACKAGE_DESCRIPTION
    "kamiori re-breaks Japanese (or mixed Japanese and Latin) text into lines of
at most N bytes, counting a character as 2 bytes when its code page 932
(Windows Shift_JIS) form is double-byte and 1 otherwise. Closing marks that
would begin a line are hung on the previous line, and the text's own line
breaks are kept. It reads and writes UTF-8, code page 932 and UTF-16LE,
from files and pipes of any size.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# kamiori is linked statically (cli/CMakeLists.txt): it needs no shared
# library, so the package depends on nothing (and tells lintian so).
set(CPACK_STRIP_FILES ON)
include(CPack)
