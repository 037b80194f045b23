#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built from this build folder into a folder of its own,
# names what the program needs beyond the libraries it links: the font
# family its texts are drawn in. Usage: package_depends.sh <build folder>
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
debs=("$out"/scicalc_*.deb)
depends=$(dpkg-deb -f "${debs[0]}" Depends)
echo "Depends: $depends"

# One entry of the comma-separated list must offer Liberation 2, with or
# without alternatives beside it.
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
  IFS='|' read -ra alternatives <<<"$entry"
  for alternative in "${alternatives[@]}"; do
    name=$(echo "$alternative" | awk '{print $1}')
    [ "$name" = fonts-liberation2 ] && exit 0
  done
done
echo "no Depends entry offers fonts-liberation2"
exit 1
