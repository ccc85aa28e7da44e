# What `cmake --install` and the packages hold of libkamiori, by component:
#   runtime  libkamiori.so.<version> and its SONAME link libkamiori.so.1
#   dev      kamiori/kamiori.h, the link libkamiori.so, libkamiori.a,
#            kamiori.pc (pkg-config) and the CMake package Kamiori
#            (find_package(Kamiori): Kamiori::kamiori, Kamiori::kamiori_static)
include(${CMAKE_CURRENT_LIST_DIR}/InstallDirs.cmake)
include(CMakePackageConfigHelpers)

set_target_properties(kamiori_shared PROPERTIES EXPORT_NAME kamiori)
set_target_properties(kamiori_static PROPERTIES EXPORT_NAME kamiori_static)
set(KAMIORI_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kamiori)

# libkamiori.a is C++ inside: a program linked by the C compiler needs the
# C++ runtime named (the C++ compiler adds it itself). pkg-config gives the
# same to `pkg-config --static --libs kamiori`, with the thread library.
set(kamiori_cxx_runtime stdc++ m)
target_link_libraries(kamiori_static INTERFACE
  "$<$<NOT:$<LINK_LANGUAGE:CXX>>:${kamiori_cxx_runtime}>")
list(TRANSFORM kamiori_cxx_runtime PREPEND -l OUTPUT_VARIABLE kamiori_pc_libs_private)
list(APPEND kamiori_pc_libs_private -lpthread)
list(JOIN kamiori_pc_libs_private " " kamiori_pc_libs_private)

# Debian wants shared libraries not executable (mode 0644).
install(TARGETS kamiori_shared EXPORT KamioriTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    COMPONENT runtime NAMELINK_COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS kamiori_static EXPORT KamioriTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${KAMIORI_PUBLIC_INCLUDE}/kamiori/kamiori.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kamiori COMPONENT dev)

install(EXPORT KamioriTargets NAMESPACE Kamiori::
  DESTINATION ${KAMIORI_CMAKE_DIR} COMPONENT dev)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KamioriConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/KamioriConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/KamioriConfigVersion.cmake
  DESTINATION ${KAMIORI_CMAKE_DIR} COMPONENT dev)

# kamiori.pc names the prefix, which is known only when installing: /usr in
# the packages, the --prefix of `cmake --install`.
install(CODE "
    set(KAMIORI_PC_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/kamiori.pc.in\")
    set(KAMIORI_PC_FILE \"${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/kamiori.pc\")
    set(KAMIORI_PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    set(KAMIORI_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
    set(KAMIORI_PC_VERSION \"${PROJECT_VERSION}\")
    set(KAMIORI_PC_LIBS_PRIVATE \"${kamiori_pc_libs_private}\")"
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallPkgConfig.cmake
  COMPONENT dev)
