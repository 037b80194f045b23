#!/usr/bin/env bash
# One entry point for people and CI.
#   ./dev.sh test    install what is missing, build, run every test
#   ./dev.sh start   install what is missing, build, start the calculator
#   ./dev.sh deps    install what is missing, nothing else
#   ./dev.sh deps PKG...   install those Debian packages where missing (the
#                          CI scripts' own tools)
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}

# Debian 12 packages the project builds, tests and runs with.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libmpfr-dev
  qt6-base-dev qt6-base-dev-tools
  libjpeg62-turbo-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2
  xvfb xdotool x11-utils xclip libx11-dev libxtst-dev
  dbus at-spi2-core python3-pyatspi
)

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
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

case "${1:-}" in
  test)
    install_missing
    build
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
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
  *)
    echo "usage: $0 test|start|deps [PKG...]" >&2
    exit 2
    ;;
esac
