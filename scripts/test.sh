#!/usr/bin/env bash
# Installs what is missing, builds everything from nothing and runs every test.
# Tests that draw run under a virtual X server with software OpenGL; the
# server's tests run on SQLite and on a throwaway PostgreSQL cluster.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${MARROWICK_BUILD_DIR:-$here/build}
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
export LIBGL_ALWAYS_SOFTWARE=1
export MARROWICK_ASSETS="$build/assets"
cd "$build"
"$here/scripts/with-postgres.sh" xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 300
