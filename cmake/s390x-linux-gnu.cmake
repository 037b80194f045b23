# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for s390x (64-bit IBM Z, big-endian) on an x86-64 Debian machine; see
# cmake/CrossLinux.cmake, and `./dev.sh test-arch s390x`, which installs or
# unpacks what it needs and runs the tests.
set(SCICALC_CROSS_TRIPLET s390x-linux-gnu)
set(SCICALC_CROSS_MULTIARCH s390x-linux-gnu)
set(SCICALC_CROSS_PROCESSOR s390x)
set(SCICALC_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
