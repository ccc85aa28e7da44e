# 64-bit Windows: the same sources, for hosts whose kernel cannot run
# 32-bit code (there 32-bit Wine cannot start, so the tests use this build).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(KAMIORI_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
