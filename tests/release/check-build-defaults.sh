#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The build as a distribution configures it, in a folder of its own:
#  - with BUILD_TESTING off and GTest out of reach it configures, the
#    switch is taken (not reported unused), and no test is registered;
#  - with the distribution's own hardening in the flags, ours stays out
#    (no second _FORTIFY_SOURCE, no second stack protector);
#  - with no flags given, ours is there.
# Reads what the generated build files hold, not what CMake printed.
#   check-build-defaults.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fault=0

configure() { # folder, then cmake's options; the environment's flags apply
  folder=$work/$1
  shift
  if ! cmake -S "$source_dir" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" \
    >"$folder.log" 2>&1; then
    cat "$folder.log"
    echo "FAILED: configuring with $*" >&2
    exit 1
  fi
}
fail() { echo "FAILED: $*" >&2; fault=1; }

CXXFLAGS="-D_FORTIFY_SOURCE=3 -fstack-protector-strong" CFLAGS="-D_FORTIFY_SOURCE=3" \
  CPPFLAGS= LDFLAGS="-Wl,-z,relro -Wl,-z,now" \
  configure distribution -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
if sed -n '/not used by the project/,$p' "$work/distribution.log" | grep -qw BUILD_TESTING; then
  fail "BUILD_TESTING=OFF is reported unused"
fi
if [ -n "$(ctest --test-dir "$work/distribution" -N 2>/dev/null | sed -n 's/^ *Test *#.*: //p')" ]; then
  fail "BUILD_TESTING=OFF still registers tests"
fi
grep -q -- '-D_FORTIFY_SOURCE=3' "$work/distribution/build.ninja" ||
  fail "the distribution's _FORTIFY_SOURCE=3 is not in the compile lines"
! grep -q -- '-D_FORTIFY_SOURCE=2' "$work/distribution/build.ninja" ||
  fail "our _FORTIFY_SOURCE=2 is added to the distribution's own"
awk '/^ *FLAGS = / && gsub(/-fstack-protector-strong/, "&") > 1 { found = 1 } END { exit !found }' \
  "$work/distribution/build.ninja" && fail "a second stack protector is added to the distribution's own"

CXXFLAGS= CFLAGS= CPPFLAGS= LDFLAGS= configure bare -DBUILD_TESTING=OFF
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wl,-z,relro -Wl,-z,now; do
  grep -q -- "$flag" "$work/bare/build.ninja" || fail "with no flags given, $flag is missing"
done
exit $fault
