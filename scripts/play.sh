#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options go to marrowick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
MARROWICK_BUILD_DIR=${MARROWICK_BUILD_DIR:-$here/build} "$here/scripts/build.sh" -DMARROWICK_BUILD_BENCH=OFF
exec "${MARROWICK_BUILD_DIR:-$here/build}/src/marrowick" "$@"
