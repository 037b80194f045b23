# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for mips64el (64-bit MIPS, little-endian) on an x86-64 Debian machine; see
# cmake/CrossLinux.cmake, and `./dev.sh test-arch mips64el`, which installs or
# unpacks what it needs and runs the tests.
set(SCICALC_CROSS_TRIPLET mips64el-linux-gnuabi64)
set(SCICALC_CROSS_MULTIARCH mips64el-linux-gnuabi64)
set(SCICALC_CROSS_PROCESSOR mips64)
set(SCICALC_CROSS_QEMU qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
