#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Native Wayland start-up of the calculator beside the bare frameless Qt
# window, interleaved on a private headless weston.
#   bench/desktop/wayland_startup.sh [RUNS]      (default 31 runs of each)
# For each program: median [min, max] of exec -> first buffer committed, as
# weston traced it, and resident memory after settling; then the calculator /
# baseline ratios, pair by pair. The calculator chooses its platform itself,
# as in a Wayland session; the baseline is told Wayland, and gets what the
# calculator's start-up sets for Qt 6.4's Wayland platform (no title bars,
# so no OpenGL), so that both start under the same setting. "text" is that
# baseline with one line of text as well: the floor for a Qt window that
# shows any text, since its first text reads the whole font configuration
# (which the calculator's must too). "stock" is the baseline as Qt starts it
# by default. Where XWayland is installed, weston runs it too, and
# "xwayland" is the calculator on X11 through it: the first buffer XWayland
# commits for its window, by the same trace.
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-31}

ensure_built scicalc wayland_startup_probe startup_baseline
command -v weston >/dev/null || { echo "weston is not installed" >&2; exit 77; }

# weston with only what the measurement needs: no panel (whose clock would
# draw now and then), no on-screen keyboard, never idle; libwayland's trace
# of every request it receives goes to the trace file.
WESTON_PID=
stop_weston() {
    [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null
    WESTON_PID=
}
trap 'stop_weston; cleanup' EXIT
mkdir -m 700 "$WORK/runtime"
cat >"$WORK/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
[input-method]
path=
EOF
SOCKET=wayland-bench
XWAYLAND=()
command -v Xwayland >/dev/null && XWAYLAND=(--xwayland)
env -i PATH=/usr/bin:/bin HOME="$WORK" XDG_RUNTIME_DIR="$WORK/runtime" WAYLAND_DEBUG=server \
    weston --backend=headless-backend.so --socket="$SOCKET" --config="$WORK/weston.ini" \
    "${XWAYLAND[@]}" >"$WORK/trace" 2>&1 &
WESTON_PID=$!
for _ in $(seq 200); do
    [ -S "$WORK/runtime/$SOCKET" ] && break
    kill -0 "$WESTON_PID" 2>/dev/null || { cat "$WORK/trace" >&2; exit 1; }
    sleep 0.05
done
[ -S "$WORK/runtime/$SOCKET" ] || { echo "weston did not start" >&2; exit 1; }
# Its own desktop-shell client draws the background once; let it.
sleep 1
NAMES=(scicalc baseline text stock)
X_DISPLAY=
if [ ${#XWAYLAND[@]} -gt 0 ]; then
    # weston names the X display it listens on in its log.
    X_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/trace" | head -1)
    [ -n "$X_DISPLAY" ] && NAMES+=(xwayland)
fi

RUN_ENV=(env -i WAYLAND_DISPLAY="$SOCKET" XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK"
         PATH=/usr/bin:/bin LANG=C.UTF-8)
BASELINE_ENV=(QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1)

probe() { # name program [VAR=value...] [-- ARGUMENTS...]
    local name=$1 program=$2 settings=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    "$PROBES/wayland_startup_probe" --socket "$WORK/runtime/$SOCKET" --trace "$WORK/trace" \
        -- "${RUN_ENV[@]}" "${settings[@]}" "$program" "$@" 2>>"$WORK/stderr" |
        sed "s/^/$name /" >>"$WORK/results"
}
run() { # name
    case $1 in
        scicalc) probe scicalc "$SCICALC" ;;
        baseline) probe baseline "$PROBES/startup_baseline" "${BASELINE_ENV[@]}" ;;
        text) probe text "$PROBES/startup_baseline" "${BASELINE_ENV[@]}" -- --text ;;
        stock) probe stock "$PROBES/startup_baseline" QT_QPA_PLATFORM=wayland ;;
        xwayland) probe xwayland "$SCICALC" WAYLAND_DISPLAY= DISPLAY="$X_DISPLAY" ;;
    esac
}

# One unrecorded run of each warms the page cache and the font caches.
for name in "${NAMES[@]}"; do run "$name"; done
: >"$WORK/results"
for i in $(seq "$RUNS"); do
    # A new order every round, so none always follows another.
    for name in $(printf '%s\n' "${NAMES[@]}" | shuf); do run "$name"; done
done

field() { # name key
    grep "^$1 " "$WORK/results" | tr ' ' '\n' | sed -n "s/^$2=//p"
}
for name in "${NAMES[@]}"; do
    n=$(grep -c "^$name " "$WORK/results" || true)
    [ "$n" -eq "$RUNS" ] || { echo "$name: $n of $RUNS runs completed" >&2; cat "$WORK/stderr" >&2; exit 1; }
done

printf '%-10s %-28s %-28s\n' "" "exec->first buffer ms" "RSS MiB"
for name in "${NAMES[@]}"; do
    read -r m1 lo1 hi1 < <(field "$name" frame_ms | stats)
    read -r m2 lo2 hi2 < <(field "$name" rss_kib | awk '{ print $1 / 1024 }' | stats)
    printf '%-10s %-28s %-28s\n' "$name" "$m1 [$lo1, $hi1]" "$m2 [$lo2, $hi2]"
done
read -r r1 a1 b1 < <(paste <(field scicalc frame_ms) <(field baseline frame_ms) |
    awk '{ print $1 / $2 }' | stats)
read -r d1 d2 d3 < <(paste <(field scicalc rss_kib) <(field baseline rss_kib) |
    awk '{ print ($1 - $2) / 1024 }' | stats)
printf '%-10s %-28s %-28s\n' "ratio" "$r1 [$a1, $b1]" "+$d1 [$d2, $d3]"
read -r t1 ta tb < <(paste <(field scicalc frame_ms) <(field text frame_ms) |
    awk '{ print $1 / $2 }' | stats)
read -r u1 ua ub < <(paste <(field scicalc rss_kib) <(field text rss_kib) |
    awk '{ print ($1 - $2) / 1024 }' | stats)
printf '%-10s %-28s %-28s\n' "/text" "$t1 [$ta, $tb]" "+$u1 [$ua, $ub]"
if [[ " ${NAMES[*]} " == *" xwayland "* ]]; then
    read -r x1 xa xb < <(paste <(field scicalc frame_ms) <(field xwayland frame_ms) |
        awk '{ print $1 / $2 }' | stats)
    read -r y1 ya yb < <(paste <(field scicalc rss_kib) <(field xwayland rss_kib) |
        awk '{ print $1 / $2 }' | stats)
    printf '%-10s %-28s %-28s\n' "/xwayland" "$x1 [$xa, $xb]" "$y1 [$ya, $yb]"
fi
echo "($RUNS runs each on weston $(weston --version | awk '{ print $2 }'); ratio = scicalc / baseline round by round, RSS as scicalc - baseline; /text the same against the baseline with text; /xwayland = scicalc natively / through XWayland)"
