# find_package(Kamiori): libkamiori as the imported targets Kamiori::kamiori
# (the shared library, libkamiori.so.1) and Kamiori::kamiori_static
# (libkamiori.a, which brings the C++ runtime into a program in C).
include(CMakeFindDependencyMacro)
# libkamiori.a leaves the thread library to the program that links it.
find_dependency(Threads)
include(${CMAKE_CURRENT_LIST_DIR}/KamioriTargets.cmake)
