#!/usr/bin/env bash
# Splits generated sorted index files with `vellumax split`, by records (50 parts of N/50) and at
# the letters BCDFGHJKLMNPRSTW, beside `split -l` of coreutils cutting the same file into 50
# pieces, and reports the time and the peak memory of each, so that one can see the memory stay
# the same as the file grows. Usage: bench/bench_split.sh [N ...]   (default N: 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(100000 1000000)
[[ -x /usr/bin/time ]] || { echo "GNU time is needed: apt-get install time"; exit 1; }

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVX_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target vellumax gen_index >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds and peak resident kilobytes of one command, from GNU time; its output is dropped.
measure() {
  /usr/bin/time -f "%e s, peak %M KB" -o "$work/time" "$@" >/dev/null
  cat "$work/time"
}

for n in "${sizes[@]}"; do
  "$build/bench/gen_index" --records "$n" "$work/BOOK.IND" >/dev/null
  cat "$work/BOOK.IND" >/dev/null  # in the page cache for every run
  echo "== $n records ($(du -h "$work/BOOK.IND" | cut -f1))"
  rm -rf "$work/out" && mkdir "$work/out"
  echo "vellumax split --records $((n / 50)):  $(measure "$build/vellumax" split --quiet \
    --records $((n / 50)) "$work/BOOK.IND" "$work/out")"
  rm -rf "$work/out" && mkdir "$work/out"
  echo "vellumax split --letters ...:    $(measure "$build/vellumax" split --quiet \
    --letters BCDFGHJKLMNPRSTW "$work/BOOK.IND" "$work/out")"
  rm -rf "$work/out" && mkdir "$work/out"
  echo "split -l $((n / 50)) (coreutils):   $(measure split -l $((n / 50)) "$work/BOOK.IND" "$work/out/x")"
done
