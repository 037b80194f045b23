# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for i386 (32-bit x86) on an x86-64 Debian machine; see
# cmake/CrossLinux.cmake, and `./dev.sh test-arch i386`, which installs or
# unpacks what it needs and runs the tests.
set(SCICALC_CROSS_TRIPLET i686-linux-gnu)
set(SCICALC_CROSS_MULTIARCH i386-linux-gnu)
set(SCICALC_CROSS_PROCESSOR i686)
set(SCICALC_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
