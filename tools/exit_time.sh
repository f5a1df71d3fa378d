#!/bin/sh
# How promptly the program ends after File > Exit and after the main window's
# close box, on a virtual X display: each run starts the program, accepts the
# model in the model-choice window, dismisses the notice, and then exits; the
# time from the exit to the window's going and to the end of the process is
# taken. Prints the medians of both.
#
#   tools/exit_time.sh [build folder] [runs]
#       build folder  default build-rel (see tools/startup_time.sh)
#       runs          default 5 of each kind
#
# Installs xvfb, xauth, xdotool and libx11-dev when they are missing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build-rel"}
runs=${2:-5}
program="$build/app/kelvrin"
if [ ! -x "$program" ]; then
    echo "no $program: build the program first" >&2
    exit 1
fi
bash "$here/tools/deps.sh" xvfb xauth xdotool libx11-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/xprobe" "$here/tools/xprobe.c" -lX11
mkdir -p "$work/home"
cat >"$work/run.sh" <<EOS
#!/bin/sh
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb
i=0
while [ \$i -lt $runs ]; do
    "$work/xprobe" exit menu "$program" >>"$work/menu.txt"
    "$work/xprobe" exit close "$program" >>"$work/close.txt"
    i=\$((i + 1))
done
EOS
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1600x1200x24" "$work/run.sh" 2>/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for kind in menu close; do
    gone=$(cut -d' ' -f1 "$work/$kind.txt" | median)
    ended=$(cut -d' ' -f2 "$work/$kind.txt" | median)
    label="File > Exit"
    [ "$kind" = close ] && label="close box"
    echo "$label, median of $runs (ms): window gone $gone, process ended $ended"
done
