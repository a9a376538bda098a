#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang, sanitizers) and runs each
# for a bounded time: scripts/fuzz.sh [TARGET|all] [SECONDS]. The checked-in
# seeds under fuzz/corpus/<target>/ are read, never written; what a run learns
# goes to build-fuzz/corpus/<target>/ and crashing inputs to
# build-fuzz/crashes/<target>/. Exits 1 when any target found a crash.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${MARROWICK_FUZZ_BUILD_DIR:-$here/build-fuzz}
target=${1:-all}
seconds=${2:-60}
# The tree needs clang 16 or later (std::source_location, captured bindings);
# Debian packages it as clang-16 with libclang-rt-16-dev for the fuzzer runtime.
cc=${MARROWICK_FUZZ_CC:-clang-16}
cxx=${MARROWICK_FUZZ_CXX:-clang++-16}
if ! command -v "$cxx" >/dev/null; then
  echo "fuzz.sh: $cxx not found; install clang-16 and libclang-rt-16-dev" >&2
  exit 2
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DMARROWICK_FUZZ=ON -DMARROWICK_BUILD_TESTS=OFF -DMARROWICK_BUILD_BENCH=OFF >/dev/null
if [[ $target == all ]]; then
  cmake --build "$build" --target fuzz --parallel "$(nproc)"
  targets=$(cd "$here/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
else
  cmake --build "$build" --target "$target" --parallel "$(nproc)"
  targets=$target
fi

# Targets run side by side, each on one core.
run_target() {
  local t=$1 learned="$build/corpus/$1" crashes="$build/crashes/$1" seeds=()
  mkdir -p "$learned" "$crashes" "$build/inputs"
  [[ -d $here/fuzz/corpus/$t ]] && seeds=("$here/fuzz/corpus/$t")
  MARROWICK_FUZZ_INPUT_DIR="$build/inputs" ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
    -max_len=65536 -timeout=10 -artifact_prefix="$crashes/" "$learned" "${seeds[@]}" >"$build/$t.log" 2>&1
}

pids=()
for t in $targets; do
  run_target "$t" &
  pids+=($!)
done
status=0
i=0
for t in $targets; do
  rc=0
  wait "${pids[$i]}" || rc=$?
  i=$((i + 1))
  log="$build/$t.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  if [[ $rc -ne 0 ]]; then
    status=1
    echo "$t: CRASH after ${runs:-?} executions (log $log, input in $build/crashes/$t/)"
  else
    echo "$t: ${runs:-?} executions in ${seconds}s, no crash"
  fi
done
rm -rf "$build/inputs"
exit $status
