# Shared part of the mingw-w64 toolchain files. The -posix compilers are
# preferred: their libstdc++ has std::thread and friends.
set(CMAKE_C_COMPILER ${KAMIORI_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAMIORI_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KAMIORI_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KAMIORI_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Static runtime: the executables need no DLL beyond those of Windows itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
