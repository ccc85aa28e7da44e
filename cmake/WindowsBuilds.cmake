# The Windows programs are built by this same project, configured a second
# time with a mingw-w64 toolchain file. Each architecture is an external
# project in its own binary folder; the native tests use its outputs.
include(ExternalProject)

option(KAMIORI_WINDOWS "Build the Windows programs with mingw-w64" ON)

function(kamiori_windows_build arch triplet)
  find_program(KAMIORI_${arch}_CXX ${triplet}-g++-posix)
  if(NOT KAMIORI_${arch}_CXX)
    message(STATUS "mingw-w64 for ${arch} not found: Windows ${arch} build skipped")
    return()
  endif()
  set(bin ${CMAKE_BINARY_DIR}/windows-${arch})
  ExternalProject_Add(windows-${arch}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${bin}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchain-mingw-${arch}.cmake
      -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
  set(KAMIORI_WINDOWS_${arch}_DIR ${bin} PARENT_SCOPE)
endfunction()

if(KAMIORI_WINDOWS)
  kamiori_windows_build(i686 i686-w64-mingw32)
  kamiori_windows_build(x86_64 x86_64-w64-mingw32)
endif()
