# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for armhf (32-bit ARM, hardware floating point) on an x86-64 Debian machine; see
# cmake/CrossLinux.cmake, and `./dev.sh test-arch armhf`, which installs or
# unpacks what it needs and runs the tests.
set(SCICALC_CROSS_TRIPLET arm-linux-gnueabihf)
set(SCICALC_CROSS_MULTIARCH arm-linux-gnueabihf)
set(SCICALC_CROSS_PROCESSOR armv7l)
set(SCICALC_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
