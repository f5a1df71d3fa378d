#!/bin/sh
# Plays the shipped introductory video in the model-choice window on a virtual
# X display, checks that its frames arrive, and saves a picture of the window
# as docs/model-choice.png.
#
#   tools/check_video.sh [build folder]      (default: build-test, where test.sh builds)
#
# The test command runs the same tests; this script also keeps the picture.
# Needs xvfb and the GStreamer packages of tools/packages.txt.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build-test"}
test_program="$build/tests/workbench_test_choice_video"
if [ ! -x "$test_program" ]; then
    echo "no $test_program: build the tests first" >&2
    exit 1
fi
mkdir -p "$here/docs"
KELVRIN_SCREENSHOT="$here/docs/model-choice.png" \
    sh "$here/tools/onscreen.sh" "$test_program" --gtest_filter='OnScreen*'
