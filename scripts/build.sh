#!/usr/bin/env bash
# Configures and builds everything into build/ (or $MARROWICK_BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${MARROWICK_BUILD_DIR:-$here/build}
type=${MARROWICK_BUILD_TYPE:-RelWithDebInfo}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
cmake --build "$build" --parallel "$(nproc)"
