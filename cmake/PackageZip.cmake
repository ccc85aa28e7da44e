# What the Windows zip holds: Kamiori.exe at the top, the console kamiori.exe
# in cli\ (Windows file names ignore case, so it cannot sit beside
# Kamiori.exe) and README.txt. tools/package.sh builds the 32-bit zip into
# dist/.
install(TARGETS Kamiori RUNTIME DESTINATION .)
install(TARGETS kamiori RUNTIME DESTINATION cli)

# README.txt is for Notepad: CR LF line ends, and UTF-8 with a byte order
# mark, since it holds Japanese.
set(KAMIORI_README_TXT ${CMAKE_BINARY_DIR}/README.txt)
string(ASCII 239 187 191 utf8_bom)
file(READ ${PROJECT_SOURCE_DIR}/docs/windows-readme.txt readme_text)
file(CONFIGURE OUTPUT ${KAMIORI_README_TXT} CONTENT "${utf8_bom}${readme_text}"
     @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/docs/windows-readme.txt)
install(FILES ${KAMIORI_README_TXT} DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KAMIORI_WINDOWS_BITS win64)
else()
  set(KAMIORI_WINDOWS_BITS win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Kamiori-${PROJECT_VERSION}-${KAMIORI_WINDOWS_BITS})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
