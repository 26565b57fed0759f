#!/usr/bin/env bash
# Builds the fuzz targets with clang (when present) and runs each for a short, bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
jobs=${JOBS:-$(nproc)}
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: fuzz targets skipped"
  exit 0
fi
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target fuzz_targets
shopt -s nullglob
# The targets run side by side, as many at a time as JOBS (or the cores), each for the same time.
run_one() {
  local f=$1
  echo "fuzzing $(basename "$f") for ${FUZZ_SECONDS:-20} s"
  "$f" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=4096 -print_final_stats=0 >"$f.log" 2>&1 ||
    { tail -n 40 "$f.log"; echo "fuzz target $(basename "$f") failed"; return 1; }
}
export -f run_one
export FUZZ_SECONDS
targets=()
for f in "$dir"/fuzz/fuzz_*; do
  [ -x "$f" ] && [ -f "$f" ] && targets+=("$f")
done
[ ${#targets[@]} -eq 0 ] && exit 0
printf '%s\0' "${targets[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'run_one "$0"'
