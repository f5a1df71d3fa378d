#!/bin/sh
# Plays the shipped introductory video in the model-choice window on a virtual
# X display, checks that its frames arrive, and saves a picture of the window
# as docs/model-choice.png.
#
#   tools/check_video.sh [build folder]      (default: build-test, where test.sh builds)
#
# Needs xvfb, xauth and the GStreamer packages gstreamer1.0-plugins-base,
# gstreamer1.0-plugins-good (and gstreamer1.0-libav).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build-test"}
test_program="$build/tests/workbench_test_choice_video"
if [ ! -x "$test_program" ]; then
    echo "no $test_program: build the tests first" >&2
    exit 1
fi
mkdir -p "$here/docs"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb KELVRIN_SCREENSHOT="$here/docs/model-choice.png" \
    "$test_program"
