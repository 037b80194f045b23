# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for armel (32-bit ARM, soft floating point) on an x86-64 Debian machine; see
# cmake/CrossLinux.cmake, and `./dev.sh test-arch armel`, which installs or
# unpacks what it needs and runs the tests.
set(SCICALC_CROSS_TRIPLET arm-linux-gnueabi)
set(SCICALC_CROSS_MULTIARCH arm-linux-gnueabi)
set(SCICALC_CROSS_PROCESSOR armv5tel)
set(SCICALC_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
