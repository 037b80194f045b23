#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One entry point for people and CI.
#   ./dev.sh test    install what is missing, build, run every test
#   ./dev.sh start   install what is missing, build, start the calculator
#   ./dev.sh deps    install what is missing, nothing else
#   ./dev.sh deps PKG...   install those Debian packages where missing (the
#                          CI scripts' own tools)
#   ./dev.sh test-arm64  cross-build for arm64 into build-arm64 and run the
#                        tests there under qemu's user-mode emulation
#   ./dev.sh deps-arm64  install what the arm64 build needs, nothing else
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}
ARM64_BUILD_DIR=${ARM64_BUILD_DIR:-build-arm64}
SCICALC_JOBS=${SCICALC_JOBS:-$(nproc)}

# Debian 12 packages the project builds, tests and runs with. A minimal
# Debian (.ci/bare-debian) has none of them; `file` is what CPack's scan of
# the executable's libraries runs, git what gives the package the time of
# the last commit.
PACKAGES=(
  build-essential cmake ninja-build pkg-config file git
  libmpfr-dev
  qt6-base-dev qt6-base-dev-tools
  libjpeg62-turbo-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2
  xvfb xdotool x11-utils xclip libx11-dev libxtst-dev
  dbus at-spi2-core python3-pyatspi
  qt6-wayland qt6-wayland-dev libqt6opengl6-dev qt6-declarative-dev libxkbcommon-dev
  orca openbox weston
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
)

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

build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$SCICALC_JOBS"
}

# The benchmarks are left out: their figures would be qemu's.
build_arm64() {
  cmake -S . -B "$ARM64_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DSCICALC_BUILD_BENCH=OFF >/dev/null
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
  start)
    install_missing
    build
    exec "$BUILD_DIR/ui/scicalc"
    ;;
  test-arm64)
    install_missing_arm64
    build_arm64
    ctest --test-dir "$ARM64_BUILD_DIR" --output-on-failure --parallel "$SCICALC_JOBS" \
      --output-junit ctest-results.xml
    ;;
  deps-arm64)
    install_missing_arm64
    ;;
  *)
    echo "usage: $0 test|start|deps [PKG...]|test-arm64|deps-arm64" >&2
    exit 2
    ;;
esac
