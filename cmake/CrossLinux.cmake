# SPDX-License-Identifier: GPL-3.0-or-later
# What every cross build for another Debian architecture shares; each
# architecture's toolchain file (cmake/<triplet>.cmake) sets
#
#   SCICALC_CROSS_TRIPLET    the GNU triplet of the cross compiler
#   SCICALC_CROSS_MULTIARCH  Debian's multiarch folder name for the libraries
#   SCICALC_CROSS_PROCESSOR  CMAKE_SYSTEM_PROCESSOR
#   SCICALC_CROSS_QEMU       the qemu user-mode emulator, without -static
#
# and includes this file. The libraries come from one of two places:
#
# - Debian's multiarch packages installed beside the machine's own
#   (`dpkg --add-architecture`), where an arch's system has them: the
#   library root is the machine's own, and qemu finds the loader there.
# - A sysroot of unpacked packages (-DSCICALC_CROSS_SYSROOT=<folder>), for
#   an architecture whose libc6 in the archive is older than the machine's,
#   so its packages cannot be installed beside it. The cross compiler's own
#   C and C++ libraries (/usr/<triplet>) are then the base and the sysroot
#   adds the rest: the compiler and linker are pointed into it, and qemu
#   runs with the cross libraries as its root and the sysroot's on the
#   loader's path.
#
# Every program of the target that the build or CTest runs (the picture
# drawing program, gtest's case discovery, the tests) goes through qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${SCICALC_CROSS_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${SCICALC_CROSS_MULTIARCH})

set(CMAKE_C_COMPILER ${SCICALC_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SCICALC_CROSS_TRIPLET}-g++)

# try_compile projects read this file again: hand the sysroot on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SCICALC_CROSS_SYSROOT)

find_program(SCICALC_QEMU_${SCICALC_CROSS_PROCESSOR} NAMES ${SCICALC_CROSS_QEMU}-static
                                                           ${SCICALC_CROSS_QEMU} REQUIRED)
set(qemu ${SCICALC_QEMU_${SCICALC_CROSS_PROCESSOR}})

if(SCICALC_CROSS_SYSROOT)
  set(sysroot ${SCICALC_CROSS_SYSROOT})
  set(libdirs ${sysroot}/usr/lib/${SCICALC_CROSS_MULTIARCH} ${sysroot}/lib/${SCICALC_CROSS_MULTIARCH})
  list(JOIN libdirs ":" library_path)
  set(CMAKE_FIND_ROOT_PATH ${sysroot})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  # Multiarch headers (gmp.h) are in a folder of their own the cross
  # compiler does not search; the libraries' own dependencies are found
  # through -rpath-link.
  set(CMAKE_C_FLAGS_INIT "-isystem ${sysroot}/usr/include/${SCICALC_CROSS_MULTIARCH}")
  set(CMAKE_CXX_FLAGS_INIT "-isystem ${sysroot}/usr/include/${SCICALC_CROSS_MULTIARCH}")
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,-rpath-link,${library_path}")
  endforeach()
  set(ENV{PKG_CONFIG_LIBDIR} "${sysroot}/usr/lib/${SCICALC_CROSS_MULTIARCH}/pkgconfig:${sysroot}/usr/share/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "${sysroot}")
  find_program(PKG_CONFIG_EXECUTABLE NAMES pkg-config)
  # Qt looks for its plugins where the architecture's system has them,
  # which here is inside the sysroot.
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${qemu} -L /usr/${SCICALC_CROSS_TRIPLET} -E LD_LIBRARY_PATH=${library_path} -E
      QT_PLUGIN_PATH=${sysroot}/usr/lib/${SCICALC_CROSS_MULTIARCH}/qt6/plugins)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L /)
  # The architecture's .pc files, not the machine's own.
  find_program(PKG_CONFIG_EXECUTABLE NAMES ${SCICALC_CROSS_TRIPLET}-pkg-config
                                           ${SCICALC_CROSS_MULTIARCH}-pkg-config)
endif()

# Qt's code generators (moc) are host programs: the amd64 ones from
# qt6-base-dev-tools, described by the amd64 Qt6HostInfo package.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
