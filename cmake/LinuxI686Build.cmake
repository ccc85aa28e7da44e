# The engine, the command-line tool and their tests built for 32-bit x86
# without SSE2, the instruction set of the shipped Windows programs, so that
# the code paths those programs take are tested too. An external project of
# this same project (cmake/toolchain-linux-i686.cmake); its tests run under
# qemu-i386 in this CTest run, as i686.*.
include(ExternalProject)

option(KAMIORI_I686 "Build and test the engine and kamiori for i686 under qemu-i386" ON)
if(NOT KAMIORI_I686)
  return()
endif()

find_program(KAMIORI_QEMU_I386 qemu-i386)
try_compile(KAMIORI_MULTILIB_WORKS SOURCE_FROM_CONTENT multilib_probe.cpp
  "#include <vector>\nint main() { return std::vector<int>(1)[0]; }\n"
  COMPILE_DEFINITIONS -m32 -march=i686
  LINK_OPTIONS -m32 -static
  NO_CACHE)
if(NOT KAMIORI_QEMU_I386 OR NOT KAMIORI_MULTILIB_WORKS)
  kamiori_skipped_suite(i686 "qemu-i386 (qemu-user) or a static g++ -m32 (g++-multilib) missing")
  return()
endif()

set(bin ${CMAKE_BINARY_DIR}/linux-i686)
ExternalProject_Add(linux-i686
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${bin}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchain-linux-i686.cmake
    -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

# CTest reads the i686 build's own test files, which name its tests i686.*;
# by absolute path, so that their folders are the i686 build's. Before that
# build exists one failing test says so.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/linux-i686-tests.cmake CONTENT [[
if(EXISTS "@bin@/CTestTestfile.cmake")
  subdirs("@bin@")
else()
  add_test(i686.not_built sh -c "echo 'the i686 build is missing: cmake --build . --target linux-i686'; exit 1")
endif()
]] @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/linux-i686-tests.cmake)
