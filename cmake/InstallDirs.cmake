# Where `cmake --install` and the packages put things: GNUInstallDirs, with
# the libraries in Debian's multiarch folder (lib/x86_64-linux-gnu) whatever
# the prefix. GNUInstallDirs picks that folder only for the prefix /usr, but
# the packages are made from a tree configured for /usr/local, where Debian's
# loader, pkg-config and CMake look into lib/<triplet> too. A libdir other
# than GNUInstallDirs' plain "lib" is left as it was given.
include(GNUInstallDirs)
if(CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
  set_property(CACHE CMAKE_INSTALL_LIBDIR PROPERTY VALUE lib/${CMAKE_LIBRARY_ARCHITECTURE})
  # Again, for CMAKE_INSTALL_FULL_LIBDIR.
  include(GNUInstallDirs)
endif()
