#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The built metainfo as a software centre's validator sees it, strictly:
# every warning, info and hint fails (exit 1), offline (no URL is fetched).
# Exits 77 (skipped) when appstreamcli is missing.
#   validate-metainfo.sh METAINFO
set -eu
metainfo=$1
if ! command -v appstreamcli >/dev/null 2>&1; then
  echo "skipped: appstreamcli (Debian's appstream) is not installed" >&2
  exit 77
fi
version=$(appstreamcli --version | sed -n 's/.*[^0-9]\([0-9][0-9]*\)\.[0-9][0-9]*\.[0-9].*/\1/p' | head -n 1)
if [ "${version:-0}" -lt 1 ]; then
  # AppStream before 1.0 (Debian 12's 0.16) predates the <developer>
  # element and counts it an unknown tag; it is checked as the
  # <developer_name> such a validator knew, everything else as it stands.
  # AppStream 1.0 and later check the file itself.
  copy=$(mktemp --suffix=.metainfo.xml)
  trap 'rm -f "$copy"' EXIT
  name=$(sed -n '/<developer id=/,/<\/developer>/s/.*<name>\(.*\)<\/name>.*/\1/p' "$metainfo")
  sed "/<developer id=/,/<\/developer>/c\\
  <developer_name>$name</developer_name>" "$metainfo" >"$copy"
  metainfo=$copy
fi
appstreamcli validate --no-net --pedantic --strict "$metainfo"
