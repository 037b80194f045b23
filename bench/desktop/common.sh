# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the desktop benchmarks: builds what is missing, starts a private
# Xvfb on a free display and stops it (and anything else registered) on exit.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
PROBES=$BUILD_DIR/bench/desktop
SCICALC=$BUILD_DIR/ui/scicalc

# The suite, which runs each benchmark once after its own build, sets
# SCICALC_BENCH_BUILT so that no build starts from inside a test.
ensure_built() {
    [ -z "${SCICALC_BENCH_BUILT:-}" ] || return 0
    # The benchmarks are built on request only, which a tree configured
    # without them is given here.
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DSCICALC_BUILD_BENCH=ON >/dev/null
    elif ! grep -q '^SCICALC_BUILD_BENCH:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt"; then
        cmake -DSCICALC_BUILD_BENCH=ON "$BUILD_DIR" >/dev/null
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "$@" >/dev/null
}

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself (-displayfd) and writes its number once
# it accepts connections.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br 3>"$WORK/display" \
        2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 200); do
        [ -s "$WORK/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; exit 1; }
        sleep 0.05
    done
    [ -s "$WORK/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    mkdir -m 700 "$WORK/runtime"
    # Every program measured gets the same small, clean environment, so
    # nothing of the caller's desktop session (theme, input method, bus)
    # leaks into one side only.
    RUN_ENV=(env -i DISPLAY=":$(cat "$WORK/display")" HOME="$WORK" PATH=/usr/bin:/bin
             LANG=C.UTF-8 XDG_RUNTIME_DIR="$WORK/runtime")
}

# median, min and max of the numbers on stdin, one a line: "MEDIAN MIN MAX"
stats() {
    sort -g | awk '{ v[NR] = $1 }
        END { if (NR == 0) { print "- - -"; exit }
              m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.2f %.2f %.2f\n", m, v[1], v[NR] }'
}
