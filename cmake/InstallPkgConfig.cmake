# Run by `cmake --install` and cpack (install(SCRIPT) in InstallLibrary.cmake):
# writes kamiori.pc for the prefix being installed into, its folders under
# ${prefix} unless given as absolute paths, and installs it.
set(KAMIORI_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
set(pc_dir ${KAMIORI_PC_LIBDIR}/pkgconfig)
if(NOT IS_ABSOLUTE ${pc_dir})
  set(pc_dir ${CMAKE_INSTALL_PREFIX}/${pc_dir})
endif()
foreach(dir KAMIORI_PC_LIBDIR KAMIORI_PC_INCLUDEDIR)
  if(NOT IS_ABSOLUTE ${${dir}})
    set(${dir} "\${prefix}/${${dir}}")
  endif()
endforeach()
configure_file(${KAMIORI_PC_TEMPLATE} ${KAMIORI_PC_FILE} @ONLY)
file(INSTALL ${KAMIORI_PC_FILE} DESTINATION ${pc_dir})
