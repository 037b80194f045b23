# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for ppc64el (64-bit POWER, little-endian) on an x86-64 Debian machine; see
# cmake/CrossLinux.cmake, and `./dev.sh test-arch ppc64el`, which installs or
# unpacks what it needs and runs the tests.
set(SCICALC_CROSS_TRIPLET powerpc64le-linux-gnu)
set(SCICALC_CROSS_MULTIARCH powerpc64le-linux-gnu)
set(SCICALC_CROSS_PROCESSOR ppc64le)
set(SCICALC_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
