# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian architecture the build is for, kept in the cache for CI
# (.ci/no-unexpected-skips reads it to choose the skips expected there): the
# machine's own, or in a cross build the target's, named from its multiarch
# triplet (aarch64-linux-gnu gives arm64).
if(CMAKE_CROSSCOMPILING)
  execute_process(
    COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE deb_architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
else()
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(SCICALC_DEB_ARCHITECTURE "${deb_architecture}"
    CACHE INTERNAL "The Debian architecture of the build")
