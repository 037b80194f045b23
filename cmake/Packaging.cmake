# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder makes
# scicalc_<version>_<architecture>.deb from the install rules
# (scicalc_<version>_amd64.deb natively on x86-64).
set(CPACK_PACKAGE_NAME scicalc)
set(CPACK_PACKAGE_VENDOR "The scicalc developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinned scientific calculator worked with the mouse")
# dpkg wants the long description as lines; CPack indents them and turns
# the empty line into the " ." paragraph mark.
set(CPACK_PACKAGE_DESCRIPTION
    "A small rounded calculator panel with a one-line display and 38 picture
keys that press in under the mouse pointer. It computes on the processor's
80-bit extended floating point, shows 15 significant digits with a decimal
comma and evaluates strictly from left to right.

Besides the four operations it has x to the y, sine, cosine and tangent in
degrees with their inverses, logarithms, square root, reciprocal, pi,
factorial, rounding, a random number and a one-value memory.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped, as Debian ships executables; the debugging build stays in the
# build folder.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SCICALC_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SCICALC_HOMEPAGE_URL}")
# The library dependencies come from dpkg-shlibdeps, so they follow
# whatever the executable actually links against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The skin's texts are drawn in Arial's metrics, which Liberation Sans
# shares; a minimal system may have no font at all. Liberation 1 has the same
# family and metrics, so either satisfies the entry. Debian 12 packages
# Liberation 2 as fonts-liberation2 (its fonts-liberation is Liberation 1);
# from Debian 13 on fonts-liberation is Liberation 2 and fonts-liberation2 a
# transitional package, so there the package names the real one alone. The
# release is the build machine's, whose libraries dpkg-shlibdeps names too.
set(font_depends "fonts-liberation")
if(EXISTS /etc/os-release)
  file(STRINGS /etc/os-release debian_codename REGEX "^VERSION_CODENAME=")
  if(debian_codename MATCHES "=(bullseye|bookworm)$")
    set(font_depends "fonts-liberation2 | fonts-liberation")
  endif()
endif()
# In a Wayland session the program runs as a native client through Qt's
# Wayland platform plugin, which the shared-library scan cannot see: the
# executable does not link it, Qt loads it at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${font_depends}, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# CPack names the machine's own architecture unless told; a cross build's
# package is the target's, named from its multiarch triplet
# (aarch64-linux-gnu gives arm64). The cache keeps it for the package checks
# of .ci/package.
if(CMAKE_CROSSCOMPILING)
  execute_process(
    COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE deb_architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_architecture})
else()
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(SCICALC_DEB_ARCHITECTURE "${deb_architecture}"
    CACHE INTERNAL "The Debian architecture of the package")

include(${CMAKE_CURRENT_LIST_DIR}/ReproduciblePackage.cmake)

set(CPACK_GENERATOR DEB)
include(CPack)
