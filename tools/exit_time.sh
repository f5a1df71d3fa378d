#!/bin/sh
# How promptly the program ends after File > Exit and after the main window's
# close box, on a virtual X display, after a short and after a long run. A
# short run starts the program, accepts the model in the model-choice
# window, dismisses the notice and exits. A long run works in between as a
# user does: a stand grown, thinned and grown on, the stand table copied to
# the clipboard, the price window opened and closed, the final harvest, the
# NPV window and its copy (tools/xprobe.c). A stand-in for a desktop's
# clipboard manager runs meanwhile, one that takes a second to answer, so a
# program that hands its clipboard over at exit would show it. The time from
# the exit to the window's going and to the end of the process, which the
# script waits for as the shell that started it, is taken. Prints the
# medians of both.
#
#   tools/exit_time.sh [build folder] [runs]
#       build folder  default build-rel (see tools/startup_time.sh)
#       runs          default 3 of each kind
#
# Installs xvfb, xauth, xdotool and libx11-dev when they are missing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build-rel"}
runs=${2:-3}
program="$build/app/kelvrin"
if [ ! -x "$program" ]; then
    echo "no $program: build the program first" >&2
    exit 1
fi
bash "$here/tools/deps.sh" xvfb xauth xdotool libx11-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/xprobe" "$here/tools/xprobe.c" -lX11
# A home and a copy of the program with its shipped data of their own, so
# that the windows and the inputs are those of a fresh start.
mkdir -p "$work/home"
cp -r "$(dirname "$program")" "$work/app"
rm -f "$work/app/TSPRM1.dat" "$work/app/ErrorLog.txt"
cat >"$work/run.sh" <<EOS
#!/bin/sh
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb
"$work/xprobe" clipboard-manager &
manager=\$!
i=0
while [ \$i -lt $runs ]; do
    for kind in short long; do
        "$work/xprobe" exit menu \$kind "$work/app/kelvrin" >>"$work/menu-\$kind.txt"
        "$work/xprobe" exit close \$kind "$work/app/kelvrin" >>"$work/close-\$kind.txt"
    done
    i=\$((i + 1))
done
kill \$manager
EOS
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1600x1000x24" "$work/run.sh" 2>/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for run in short long; do
    for kind in menu close; do
        gone=$(cut -d' ' -f1 "$work/$kind-$run.txt" | median)
        ended=$(cut -d' ' -f2 "$work/$kind-$run.txt" | median)
        label="File > Exit"
        [ "$kind" = close ] && label="close box"
        echo "$run run, $label, median of $runs (ms): window gone $gone, process ended $ended"
    done
done
