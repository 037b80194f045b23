# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for arm64 (aarch64) on an x86-64 Debian machine:
#
#   cmake -S . -B build-arm64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#
# Needs Debian's crossbuild-essential-arm64, the :arm64 development packages
# (multiarch, `dpkg --add-architecture arm64`), the amd64 Qt tools for moc
# and qemu-user-static; `./dev.sh deps-arm64` installs them all.
#
# Every arm64 program the build or the tests run (the picture drawing
# program, gtest's case discovery, ctest) goes through qemu's user-mode
# emulation. Debian's multiarch layout puts the arm64 loader and libraries
# where an arm64 system has them (/lib/ld-linux-aarch64.so.1,
# /usr/lib/aarch64-linux-gnu), so the library root is the machine's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

find_program(SCICALC_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SCICALC_QEMU_AARCH64} -L /)

# The arm64 .pc files, not the machine's own.
find_program(PKG_CONFIG_EXECUTABLE NAMES aarch64-linux-gnu-pkg-config)

# Qt's code generators (moc) are host programs: the amd64 ones from
# qt6-base-dev-tools, described by the amd64 Qt6HostInfo package.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
