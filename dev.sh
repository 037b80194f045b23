#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One entry point for people and CI.
#   ./dev.sh test    install what is missing, build, run every test
#   ./dev.sh start   install what is missing, build, start the calculator
#   ./dev.sh deps    install what is missing, nothing else
#   ./dev.sh release the source tarball of the current commit and its
#                    SHA-256 in build-release, made twice to the same bytes,
#                    then built and tested offline (tools/release)
#   ./dev.sh deps PKG...   install those Debian packages where missing (the
#                          CI scripts' own tools)
#   ./dev.sh test-arch ARCH  cross-build for a Debian architecture (arm64,
#                        i386, armhf, armel, ppc64el, s390x, mips64el) into
#                        build-ARCH and run the tests there under qemu's
#                        user-mode emulation
#   ./dev.sh deps-arch ARCH  install (or unpack) what that build needs
#   ./dev.sh test-arm64, deps-arm64  the same for arm64
#   ./dev.sh x87-record FILE  write the x87's digests of the side-by-side
#                        workloads (from the build tree's units_print_record)
#                        for a software-unit build's units_test_record
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}
ARM64_BUILD_DIR=${ARM64_BUILD_DIR:-build-arm64}
SCICALC_JOBS=${SCICALC_JOBS:-$(nproc)}

# The Debian release, for the one name that differs: Liberation 2, the
# skin's font family, is fonts-liberation2 on Debian 12 (whose
# fonts-liberation is Liberation 1) and fonts-liberation from Debian 13 on,
# where fonts-liberation2 is only a transitional package.
DEBIAN_RELEASE=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}" || true)
case $DEBIAN_RELEASE in
  bullseye | bookworm) LIBERATION2=fonts-liberation2 ;;
  *) LIBERATION2=fonts-liberation ;;
esac

# Debian 12 and 13 packages the project builds, tests and runs with. A
# minimal Debian (.ci/bare-debian) has none of them; `file` is what the
# package checks read the program with, git what CI clones the commit with,
# appstream what checks the software-centre data, fontconfig's fc-match what
# the package's dependency test finds the skin's font by.
PACKAGES=(
  build-essential cmake ninja-build pkg-config file git
  appstream
  libmpfr-dev
  qt6-base-dev qt6-base-dev-tools
  libjpeg62-turbo-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  "$LIBERATION2" fontconfig
  xvfb xdotool x11-utils xclip libx11-dev libxtst-dev
  dbus at-spi2-core python3-pyatspi
  qt6-wayland qt6-wayland-dev libqt6opengl6-dev qt6-declarative-dev libxkbcommon-dev
  orca openbox weston
  sway grim wl-clipboard
  mutter qt6-base-private-dev
)

# What the arm64 cross build adds: the cross compiler, the arm64 development
# packages of the same libraries (multiarch, beside the machine's own), and
# the emulator that runs the arm64 programs of the build and of the tests.
# moc and the other Qt generators stay the machine's own (qt6-base-dev-tools).
ARM64_PACKAGES=(
  crossbuild-essential-arm64 qemu-user-static pkgconf:arm64
  libmpfr-dev:arm64
  qt6-base-dev:arm64
  libjpeg62-turbo-dev:arm64 libfontconfig-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  libx11-dev:arm64 libxtst-dev:arm64
  qt6-wayland:arm64
  qt6-wayland-dev:arm64 libqt6opengl6-dev:arm64 qt6-declarative-dev:arm64 libxkbcommon-dev:arm64
)

# The other Debian architectures: the toolchain file in cmake/ of each, and
# where its libraries come from. "apt": its packages install beside the
# machine's own (multiarch), Qt included, and the whole suite runs. "sysroot":
# its libc6 in the archive is older than the machine's, so its packages
# cannot be installed beside them; they are unpacked into a folder of their
# own instead, and every suite runs but those that need a real X server.
declare -A ARCH_TOOLCHAIN=(
  [arm64]=aarch64-linux-gnu [i386]=i686-linux-gnu [armhf]=arm-linux-gnueabihf
  [ppc64el]=powerpc64le-linux-gnu [armel]=arm-linux-gnueabi [s390x]=s390x-linux-gnu
  [mips64el]=mips64el-linux-gnuabi64
)
declare -A ARCH_LIBRARIES=(
  [arm64]=apt [i386]=apt [armhf]=apt [ppc64el]=apt
  [armel]=sysroot [s390x]=sysroot [mips64el]=sysroot
)
# What the apt architectures install, each with :ARCH behind it.
ARCH_APT_PACKAGES=(
  pkgconf libmpfr-dev qt6-base-dev libjpeg62-turbo-dev libfontconfig-dev
  libgtest-dev libgmock-dev libx11-dev libxtst-dev
  qt6-wayland qt6-wayland-dev libqt6opengl6-dev qt6-declarative-dev libxkbcommon-dev
)
# What a sysroot holds: the libraries the calculator and its tests build
# with, Qt included, and everything they depend on (apt-cache works the
# closure out), short of what the cross compiler brings (the C and C++
# libraries) and of programs and drivers nothing here runs.
ARCH_SYSROOT_PACKAGES=(
  libmpfr-dev libgtest-dev libgmock-dev libjpeg62-turbo-dev qt6-base-dev
  libfontconfig-dev libx11-dev libxtst-dev libxkbcommon-dev
)
SYSROOT_LEFT_OUT='libc6|libc6-dev|libgcc-s1|libstdc\+\+6|linux-libc-dev|libc-dev-bin|gcc-12-base'
SYSROOT_LEFT_OUT+='|libcrypt1|libcrypt-dev|dpkg|install-info|cdebconf|libdebian-installer4|libnewt0\.52'
SYSROOT_LEFT_OUT+='|libslang2|libtextwrap1|perl-base|libperl5\.36|libpython3.*|libllvm15'
SYSROOT_LEFT_OUT+='|libgl1-mesa-dri|mesa-vulkan-drivers|libdrm-amdgpu1|libdrm-nouveau2|libdrm-radeon1'
# The tests a sysroot build leaves out: those that start the program on a
# real X server or a screen reader's bus, and the package's dependency scan,
# which needs the architecture in dpkg's database.
SYSROOT_TESTS_LEFT_OUT='^(x11_|atspi_|package_depends$)'
# The tests under real desktops (CTest label "desktop") check the compositor
# against the program, not the architecture: the compositor is the
# machine's own, an emulated client is too slow for sway's and mutter's
# timeouts, and a big-endian one speaks the wrong byte order to them.
CROSS_TESTS_LEFT_OUT_LABEL=desktop

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the named packages (by default the project's own)
# are not installed yet. Waits for a package manager busy elsewhere rather
# than failing on its lock.
install_missing() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local apt=(as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing_arm64() {
  # apt offers the :arm64 packages once dpkg knows the architecture; the
  # update that follows comes with the installation.
  dpkg --print-foreign-architectures | grep -qx arm64 || as_root dpkg --add-architecture arm64
  install_missing "${PACKAGES[@]}" "${ARM64_PACKAGES[@]}"
}

check_arch() {
  if [ -z "${1:-}" ] || [ -z "${ARCH_TOOLCHAIN[$1]:-}" ]; then
    echo "unknown architecture '${1:-}'; one of: ${!ARCH_TOOLCHAIN[*]}" >&2
    exit 2
  fi
}

arch_build_dir() { echo "build-$1"; }

# The packages of the sysroot, fetched with apt-get download (no dpkg
# database involved) and unpacked with dpkg-deb; redone only when the list
# of packages changes.
unpack_sysroot() {
  local arch=$1 root
  root="$(pwd)/$(arch_build_dir "$arch")-sysroot"
  local listed="${ARCH_SYSROOT_PACKAGES[*]}"
  if [ -f "$root/.packages" ] && [ "$(cat "$root/.packages")" = "$listed" ]; then
    return 0
  fi
  echo "Unpacking into $root: $listed"
  rm -rf "$root"
  mkdir -p "$root/.debs"
  # dpkg is not told of the architecture (its libc6 could never be
  # installed beside ours), so apt is, for these calls alone: the machine's
  # own architectures stay in the list, or the update would drop their
  # package lists.
  local known=(-o "APT::Architectures::=$(dpkg --print-architecture)")
  for a in $(dpkg --print-foreign-architectures) "$arch"; do
    known+=(-o "APT::Architectures::=$a")
  done
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "${known[@]}" -o DPkg::Lock::Timeout=600 \
    update -qq
  local closure
  closure=$(apt-cache "${known[@]}" depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances --no-pre-depends "${ARCH_SYSROOT_PACKAGES[@]/%/:$arch}" |
    grep -E "^[a-z0-9][^ ]*:$arch\$" | grep -vE "^($SYSROOT_LEFT_OUT):" | sort -u)
  # shellcheck disable=SC2086 # one package a word
  (cd "$root/.debs" && apt-get "${known[@]}" download -qq $closure)
  for deb in "$root"/.debs/*.deb; do
    dpkg-deb -x "$deb" "$root"
  done
  rm -rf "$root/.debs"
  echo "$listed" >"$root/.packages"
}

install_missing_arch() {
  local arch=$1
  if [ "$arch" = arm64 ]; then
    install_missing_arm64
    return
  fi
  local wanted=("${PACKAGES[@]}" "crossbuild-essential-$arch" qemu-user-static)
  if [ "${ARCH_LIBRARIES[$arch]}" = apt ]; then
    dpkg --print-foreign-architectures | grep -qx "$arch" || as_root dpkg --add-architecture "$arch"
    wanted+=("${ARCH_APT_PACKAGES[@]/%/:$arch}")
    install_missing "${wanted[@]}"
  else
    install_missing "${wanted[@]}"
    unpack_sysroot "$arch"
  fi
}

# The x87's digests, from this machine's own build, which must run on the
# x87 (x86-64): what a build on the software unit is held to.
write_x87_record() {
  local file=$1
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  if ! cmake --build "$BUILD_DIR" --parallel "$SCICALC_JOBS" --target units_print_record >/dev/null; then
    echo "no x87 record: $BUILD_DIR cannot build units_print_record (it needs an x86-64" \
      "machine and SCICALC_FLOAT_UNIT=x87)" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$file")"
  "$BUILD_DIR/tests/units_print_record" >"$file"
}

# The benchmarks are left out: their figures would be qemu's.
build_arch() {
  local arch=$1 dir
  dir=$(arch_build_dir "$arch")
  write_x87_record "$dir/x87-record.txt"
  local options=(-DCMAKE_TOOLCHAIN_FILE="cmake/${ARCH_TOOLCHAIN[$arch]}.cmake" -DSCICALC_BUILD_BENCH=OFF
    -DSCICALC_X87_RECORD="$(pwd)/$dir/x87-record.txt")
  if [ "${ARCH_LIBRARIES[$arch]}" = sysroot ]; then
    options+=(-DSCICALC_CROSS_SYSROOT="$(pwd)/$dir-sysroot")
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  cmake --build "$dir" --parallel "$SCICALC_JOBS"
}

# The benchmarks are built on request only; here each runs once in the suite.
build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCICALC_BUILD_BENCH=ON >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$SCICALC_JOBS"
}

# The benchmarks are left out: their figures would be qemu's.
build_arm64() {
  write_x87_record "$ARM64_BUILD_DIR/x87-record.txt"
  cmake -S . -B "$ARM64_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DSCICALC_BUILD_BENCH=OFF \
    -DSCICALC_X87_RECORD="$(pwd)/$ARM64_BUILD_DIR/x87-record.txt" >/dev/null
  cmake --build "$ARM64_BUILD_DIR" --parallel "$SCICALC_JOBS"
}

case "${1:-}" in
  test)
    install_missing
    build
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$SCICALC_JOBS" \
      --output-junit ctest-results.xml
    ;;
  deps)
    shift
    install_missing "$@"
    ;;
  release)
    install_missing
    exec tools/release
    ;;
  start)
    install_missing
    build
    exec "$BUILD_DIR/ui/scicalc"
    ;;
  test-arm64)
    install_missing_arm64
    build_arm64
    ctest --test-dir "$ARM64_BUILD_DIR" --output-on-failure --parallel "$SCICALC_JOBS" \
      --output-junit ctest-results.xml -LE "$CROSS_TESTS_LEFT_OUT_LABEL"
    ;;
  deps-arm64)
    install_missing_arm64
    ;;
  test-arch)
    check_arch "${2:-}"
    install_missing_arch "$2"
    build_arch "$2"
    left_out=()
    [ "${ARCH_LIBRARIES[$2]}" = sysroot ] && left_out=(-E "$SYSROOT_TESTS_LEFT_OUT")
    ctest --test-dir "$(arch_build_dir "$2")" --output-on-failure --parallel "$SCICALC_JOBS" \
      --output-junit ctest-results.xml -LE "$CROSS_TESTS_LEFT_OUT_LABEL" "${left_out[@]}"
    ;;
  x87-record)
    install_missing
    write_x87_record "${2:?usage: $0 x87-record FILE}"
    ;;
  deps-arch)
    check_arch "${2:-}"
    install_missing_arch "$2"
    ;;
  *)
    echo "usage: $0 test|start|release|deps [PKG...]|test-arch ARCH|deps-arch ARCH|test-arm64|deps-arm64|x87-record FILE" >&2
    exit 2
    ;;
esac
