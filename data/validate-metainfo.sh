#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The built metainfo as a software centre's validator sees it, strictly:
# every warning, info and hint fails (exit 1), offline (no URL is fetched).
# Offline the validator cannot see the screenshots, so each is looked up
# in the source tree's docs/ here: it must exist and have the size the
# metainfo gives, and the default one, of the rounded panel, transparent
# corners, as a software centre shows it on its own background.
# Exits 77 (skipped) when appstreamcli is missing.
#   validate-metainfo.sh METAINFO SOURCE_DIR
set -eu
metainfo=$1
source_dir=$2

# Width, height, colour type and the alpha of the four corners of a PNG.
png_facts() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("not a PNG")
width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
chunks, pos = b"", 8
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        chunks += data[pos + 8:pos + 8 + length]
    pos += 12 + length
alphas = []
if colour == 6 and depth == 8:
    raw, stride, rows, previous = zlib.decompress(chunks), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b, c = previous[x], previous[x - 4] if x >= 4 else 0
            p = a + b - c
            predicted = [0, a, b, (a + b) // 2,
                         a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c)
                         else b if abs(p - b) <= abs(p - c) else c][kind]
            line[x] = (line[x] + predicted) & 255
        rows.append(line)
        previous = line
    alphas = [rows[y][x * 4 + 3] for y in (0, height - 1) for x in (0, width - 1)]
print(width, height, colour, max(alphas) if alphas else 255)
PY
}

faults=0
# Each image as "default|other WIDTH HEIGHT FILE".
awk '
  /<screenshot[ >]/ { kind = ($0 ~ /type="default"/) ? "default" : "other" }
  /<image[^>]* width="[0-9]+" height="[0-9]+">[^<]*\/docs\/[^<]*<\/image>/ {
    line = $0
    sub(/.* width="/, "", line); width = line; sub(/".*/, "", width)
    sub(/.* height="/, "", line); height = line; sub(/".*/, "", height)
    sub(/.*\/docs\//, "", line); sub(/<.*/, "", line)
    print kind, width, height, line
  }' "$metainfo" >"${TMPDIR:-/tmp}/screenshots.$$"
while read -r kind width height file; do
  picture=$source_dir/docs/$file
  if [ ! -f "$picture" ]; then
    echo "screenshot docs/$file: not in the source tree" >&2
    faults=1
    continue
  fi
  set -- $(png_facts "$picture")
  if [ "$1 $2" != "$width $height" ]; then
    echo "screenshot docs/$file: $1 x $2 pixels, the metainfo says $width x $height" >&2
    faults=1
  fi
  # The panel is rounded; the About window is a plain rectangle.
  if [ "$kind" = default ] && { [ "$3" != 6 ] || [ "$4" != 0 ]; }; then
    echo "screenshot docs/$file: the panel's corners are not transparent" >&2
    faults=1
  fi
done <"${TMPDIR:-/tmp}/screenshots.$$"
count=$(wc -l <"${TMPDIR:-/tmp}/screenshots.$$")
rm -f "${TMPDIR:-/tmp}/screenshots.$$"
if [ "$count" -eq 0 ]; then
  echo "the metainfo names no screenshot in docs/" >&2
  faults=1
fi
[ "$faults" -eq 0 ] || exit 1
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
