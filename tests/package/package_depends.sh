#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built from this build folder into a folder of its own,
# names what the program needs beyond the libraries it links: the font
# family its texts are drawn in, and Qt's Wayland platform plugin, which it
# loads at run time. Usage: package_depends.sh <build folder>
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
debs=("$out"/scicalc_*.deb)
depends=$(dpkg-deb -f "${debs[0]}" Depends)
echo "Depends: $depends"

# Some entry of the comma-separated list must offer the package, with or
# without alternatives beside it.
offers() {
  local entries entry alternatives alternative
  IFS=',' read -ra entries <<<"$depends"
  for entry in "${entries[@]}"; do
    IFS='|' read -ra alternatives <<<"$entry"
    for alternative in "${alternatives[@]}"; do
      [ "$(echo "$alternative" | awk '{print $1}')" = "$1" ] && return 0
    done
  done
  return 1
}

status=0
# Liberation 2 is fonts-liberation2 on Debian 12, fonts-liberation on 13.
offers fonts-liberation2 || offers fonts-liberation ||
  { echo "no Depends entry offers fonts-liberation2 or fonts-liberation"; status=1; }
offers qt6-wayland || { echo "no Depends entry offers qt6-wayland"; status=1; }
exit $status
