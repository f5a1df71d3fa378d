#!/bin/sh
# Runs a test program on a virtual X server of its own, with the xcb
# platform, so that what its tests grab from the screen shows their own
# windows only. The server picks a free display number itself (-displayfd),
# so programs started side by side never race for one.
#
#   tools/onscreen.sh PROGRAM [ARGS...]
#
# Fails when Xvfb (Debian package xvfb, installed by tools/deps.sh from
# tools/packages.txt) is missing or does not start.
set -eu
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "onscreen.sh: Xvfb is not installed (Debian package xvfb)" >&2
    exit 1
fi
work=$(mktemp -d)
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
number=
read -r number <"$work/display" || true
if [ -z "$number" ]; then
    echo "onscreen.sh: the virtual X server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
rc=0
env DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$@" || rc=$?
exit "$rc"
