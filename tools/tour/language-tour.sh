#!/bin/sh
# Runs the language tour in a virtual display and saves every screen under
# SHOTS/tour/LANGUAGE. Usage: tools/tour/language-tour.sh BUILD SHOTS [LANGUAGE...]
# (languages: en ko ja zhTW; default all four).
set -e
build=$(realpath "$1")
shots=$(realpath -m "$2")
shift 2
filter='*'
if [ $# -gt 0 ]; then
    filter=$(printf '*/%s:' "$@")
fi
mkdir -p "$shots"
MARROWICK_SHOTS_DIR="$shots" LIBGL_ALWAYS_SOFTWARE=1 MARROWICK_ASSETS="$build/assets" \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tools/tour/marrowick-tour" --gtest_filter="$filter"
