# What the Windows zip holds: Kamiori.exe at the top, the console kamiori.exe
# in cli\ (Windows file names ignore case, so it cannot sit beside
# Kamiori.exe), README.txt, and the licence texts: LICENSE.txt (the
# project's) and COPYRIGHT.txt (the same file as the .deb's, with the
# licences of what the programs hold). tools/package.sh builds the 32-bit
# zip into dist/.
install(TARGETS Kamiori RUNTIME DESTINATION .)
install(TARGETS kamiori RUNTIME DESTINATION cli)

# The texts are for Notepad: CR LF line ends, and UTF-8 with a byte order
# mark, since they hold Japanese and other non-ASCII characters. README.txt
# gets the version; the licence texts are copied as they are.
string(ASCII 239 187 191 utf8_bom)
function(kamiori_notepad_text source name)
  file(READ ${source} text)
  if(name STREQUAL README.txt)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name} CONTENT "${utf8_bom}${text}"
         @ONLY NEWLINE_STYLE CRLF)
  else()
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_BINARY_DIR}/${name} "${utf8_bom}${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${CMAKE_BINARY_DIR}/${name} DESTINATION .)
endfunction()
kamiori_notepad_text(${PROJECT_SOURCE_DIR}/docs/windows-readme.txt README.txt)
kamiori_notepad_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
kamiori_notepad_text(${PROJECT_SOURCE_DIR}/docs/copyright COPYRIGHT.txt)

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
