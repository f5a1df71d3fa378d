#!/bin/sh
# How soon the program's first window appears, against a bare Qt window of
# the same size built the same way: both are started several times on a
# virtual X display, and the time from the start of the process to the
# mapping of its first window is taken. Prints both medians and their ratio.
#
#   tools/startup_time.sh [build folder] [runs]
#       build folder  default build-rel: a Release build with the benchmarks,
#                     cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DKELVRIN_TESTS=OFF
#       runs          default 15
#
# Installs xvfb, xauth and libx11-dev when they are missing (tools/deps.sh).
# A busy machine spreads the figures: compare runs made together.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build-rel"}
runs=${2:-15}
program="$build/app/kelvrin"
bare="$build/bench/startup_bare"
for p in "$program" "$bare"; do
    if [ ! -x "$p" ]; then
        echo "no $p: build the program and the benchmarks first" >&2
        exit 1
    fi
done
bash "$here/tools/deps.sh" xvfb xauth libx11-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/xprobe" "$here/tools/xprobe.c" -lX11

# A home of its own, so that no stored window position of the user's counts.
mkdir -p "$work/home"
cat >"$work/run.sh" <<EOF
#!/bin/sh
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb
# One start of each first, so that both find their libraries in the cache.
"$work/xprobe" map "$program" >/dev/null
"$work/xprobe" map "$bare" >/dev/null
i=0
while [ \$i -lt $runs ]; do
    "$work/xprobe" map "$program" >>"$work/program.txt"
    "$work/xprobe" map "$bare" >>"$work/bare.txt"
    i=\$((i + 1))
done
EOF
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1600x1200x24" "$work/run.sh" 2>/dev/null

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
p=$(median "$work/program.txt")
b=$(median "$work/bare.txt")
echo "first window, median of $runs starts (ms): program $p, bare Qt window $b"
awk -v p="$p" -v b="$b" 'BEGIN { printf "ratio %.2f\n", p / b }'
