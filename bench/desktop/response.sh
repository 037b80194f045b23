#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calculator's answer to clicks, on a private Xvfb: real XTest pointer
# presses and releases on a digit key and on C by turns, timed from the
# release to the frame that shows the new display text; then the in-process
# cost of one key handler (picture loaded anew from the store, key drawn
# again) from Google Benchmark on Qt's offscreen platform.
#   bench/desktop/response.sh [CLICKS]      (default 400)
set -euo pipefail
source "$(dirname "$0")/common.sh"
CLICKS=${1:-400}

ensure_built scicalc click_probe bench_key_handler window_places
start_xvfb

# Img1 (the digit 1) and CImg (clear entry), placed as the key table says:
# the display reads 1 and 0 by turns, so every click changes it.
mapfile -t places < <("$PROBES/window_places" display Img1 CImg display-ink)
display=${places[0]} one=${places[1]} clear=${places[2]} ink=${places[3]}
echo "Release to frame, $CLICKS clicks:"
"${RUN_ENV[@]}" "$PROBES/click_probe" --clicks "$CLICKS" \
    --finished "$display,$ink,40,8" --display "$display" \
    --key "$one" --key "$clear" -- "$SCICALC" | tr ' ' '\n' | sed 's/^/  /'

echo "One key handler, in process:"
"$PROBES/bench_key_handler" --benchmark_min_time=0.2 2>/dev/null |
    awk '/^BM_/ { printf "  %-24s %8.2f us\n", $1, ($3 == "ns" ? $2 / 1000 : ($3 == "us" ? $2 : $2 * 1000)) }'
