#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of several builds of the calculator beside the bare Qt window, for
# telling a change from the noise of a shared machine: every round runs each
# program and the baseline once, in a new random order, on one private Xvfb.
#   bench/desktop/compare.sh [-n ROUNDS] PROGRAM...      (default 60 rounds)
# For each program: the median time from exec to the finished frame and the
# median of its ratios to the baseline's run of the same round; for every
# program after the first, the median of its ratios to the first, round by
# round. A change worth keeping shows in that last figure; single runs of
# startup.sh swing by a tenth on their own here.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ROUNDS=60
if [ "${1:-}" = "-n" ]; then
    ROUNDS=$2
    shift 2
fi
[ $# -ge 1 ] || { echo "usage: compare.sh [-n ROUNDS] PROGRAM..." >&2; exit 2; }
PROGRAMS=("$@")

ensure_built scicalc startup_probe startup_baseline window_places
start_xvfb

# The display's "0" in its ink; every pixel of the baseline's last label
# (see startup.sh).
SCICALC_DONE=$("$PROBES/window_places" display),$("$PROBES/window_places" display-ink),40,8
BASELINE_LABEL=$("$PROBES/window_places" baseline-last)
IFS=, read -r _ _ label_width label_height <<<"$BASELINE_LABEL"
BASELINE_DONE=$BASELINE_LABEL,255,0,255,0,$((label_width * label_height))

frame_ms() { # criterion program
    "${RUN_ENV[@]}" "$PROBES/startup_probe" --size 226x304 --settle 100 --finished "$1" -- "$2" \
        2>>"$WORK/stderr" | sed -n 's/.*frame_ms=\([0-9.]*\).*/\1/p'
}

# One unrecorded run of each warms the page cache and the font caches.
for program in "${PROGRAMS[@]}"; do frame_ms "$SCICALC_DONE" "$program" >/dev/null; done
frame_ms "$BASELINE_DONE" "$PROBES/startup_baseline" >/dev/null

count=${#PROGRAMS[@]}
for _ in $(seq "$ROUNDS"); do
    declare -A times=()
    for k in $(seq 0 "$count" | shuf); do
        if [ "$k" -eq "$count" ]; then
            times[$k]=$(frame_ms "$BASELINE_DONE" "$PROBES/startup_baseline")
        else
            times[$k]=$(frame_ms "$SCICALC_DONE" "${PROGRAMS[$k]}")
        fi
    done
    row=""
    for k in $(seq 0 "$count"); do row+="${times[$k]:-} "; done
    echo "$row" >>"$WORK/rounds"
    unset times
done

# Only rounds in which every run finished count.
awk -v n=$((count + 1)) 'NF == n' "$WORK/rounds" >"$WORK/complete"
kept=$(wc -l <"$WORK/complete")
[ "$kept" -gt 0 ] || { echo "no round completed" >&2; cat "$WORK/stderr" >&2; exit 1; }
column() { awk -v c="$1" '{ print $c }' "$WORK/complete" | stats | cut -d' ' -f1; }
ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$WORK/complete" | stats | cut -d' ' -f1; }

printf '%-50s %12s %14s %14s\n' "program" "frame ms" "/ baseline" "/ first"
for k in $(seq 0 $((count - 1))); do
    against_first="-"
    [ "$k" -gt 0 ] && against_first=$(ratio $((k + 1)) 1)
    printf '%-50s %12s %14s %14s\n' "${PROGRAMS[$k]}" "$(column $((k + 1)))" \
        "$(ratio $((k + 1)) $((count + 1)))" "$against_first"
done
printf '%-50s %12s\n' "baseline" "$(column $((count + 1)))"
echo "($kept of $ROUNDS rounds complete; medians)"
