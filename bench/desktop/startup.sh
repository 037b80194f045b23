#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the calculator beside a bare frameless Qt window of the same
# size with the same number of picture labels, interleaved on a private Xvfb.
#   bench/desktop/startup.sh [RUNS]      (default 31 runs of each)
# For each program: median [min, max] of exec -> first map, exec -> first
# finished frame and resident memory after settling; then the calculator /
# baseline ratios, pair by pair.
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-31}

ensure_built scicalc startup_probe startup_baseline window_places
start_xvfb

# The calculator is finished when the display's "0" is drawn in its ink
# (both from the key table and the palette, through window_places); the
# baseline when every pixel of its last (magenta) label is, whose place
# window_places also gives.
SCICALC_DONE=$("$PROBES/window_places" display),$("$PROBES/window_places" display-ink),40,8
BASELINE_LABEL=$("$PROBES/window_places" baseline-last)
IFS=, read -r _ _ label_width label_height <<<"$BASELINE_LABEL"
BASELINE_DONE=$BASELINE_LABEL,255,0,255,0,$((label_width * label_height))

probe() { # name criterion program
    "${RUN_ENV[@]}" "$PROBES/startup_probe" --size 226x304 --finished "$2" -- "$3" \
        2>>"$WORK/stderr" | sed "s/^/$1 /" >>"$WORK/results"
}

# One unrecorded run of each warms the page cache and the font caches.
probe warmup "$SCICALC_DONE" "$SCICALC"
probe warmup "$BASELINE_DONE" "$PROBES/startup_baseline"
: >"$WORK/results"
for i in $(seq "$RUNS"); do
    # Alternate which goes first, so neither always follows the other.
    if ((i % 2)); then
        probe scicalc "$SCICALC_DONE" "$SCICALC"
        probe baseline "$BASELINE_DONE" "$PROBES/startup_baseline"
    else
        probe baseline "$BASELINE_DONE" "$PROBES/startup_baseline"
        probe scicalc "$SCICALC_DONE" "$SCICALC"
    fi
done

field() { # name key
    grep "^$1 " "$WORK/results" | tr ' ' '\n' | sed -n "s/^$2=//p"
}
for name in scicalc baseline; do
    n=$(grep -c "^$name " "$WORK/results" || true)
    [ "$n" -eq "$RUNS" ] || { echo "$name: $n of $RUNS runs completed" >&2; cat "$WORK/stderr" >&2; exit 1; }
done

printf '%-10s %-28s %-28s %-28s\n' "" "exec->map ms" "exec->finished frame ms" "RSS MiB"
for name in scicalc baseline; do
    read -r m1 lo1 hi1 < <(field $name map_ms | stats)
    read -r m2 lo2 hi2 < <(field $name frame_ms | stats)
    read -r m3 lo3 hi3 < <(field $name rss_kib | awk '{ print $1 / 1024 }' | stats)
    printf '%-10s %-28s %-28s %-28s\n' "$name" "$m1 [$lo1, $hi1]" "$m2 [$lo2, $hi2]" "$m3 [$lo3, $hi3]"
done

ratios() { # key
    paste <(field scicalc "$1") <(field baseline "$1") | awk '{ print $1 / $2 }' | stats
}
read -r r1 a1 b1 < <(ratios map_ms)
read -r r2 a2 b2 < <(ratios frame_ms)
read -r d1 d2 d3 < <(paste <(field scicalc rss_kib) <(field baseline rss_kib) |
    awk '{ print ($1 - $2) / 1024 }' | stats)
printf '%-10s %-28s %-28s %-28s\n' "ratio" "$r1 [$a1, $b1]" "$r2 [$a2, $b2]" "+$d1 [$d2, $d3]"
echo "($RUNS runs each; ratio = scicalc / baseline pair by pair, RSS as scicalc - baseline)"
