#!/usr/bin/env bash
# The game reaches the device only through the engine: its sources name no
# platform header. The program's entry point and its launcher (with local
# play's server), which build the runtime and its services, are the exception.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here/src"
offenders=$(grep -rlE '#include [<"]platform/' --include='*.cpp' --include='*.hpp' . 2>/dev/null \
  | grep -vE '^\./(platform|corvaneengine|protocol|rules)/' \
  | grep -vE '^\./(App\.cpp|Launcher\.[ch]pp|LocalServer\.cpp)$' | sort -u || true)
if [[ -n "$offenders" ]]; then
  echo "game sources that include platform headers (use the engine instead):"
  echo "$offenders"
  exit 1
fi
