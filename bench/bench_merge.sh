#!/usr/bin/env bash
# Merges two generated sorted index files of N records each with merge_index (the merge of
# option 8 without a terminal) and with `LC_ALL=C sort -m`, and reports the time and the peak
# memory of each. Usage: bench/bench_merge.sh BUILD_DIR [N ...]   (default N: 100000 1000000)
# BUILD_DIR is a build configured with -DVX_BENCH=ON (a Release build for real figures).
set -euo pipefail
build=${1:?usage: bench_merge.sh BUILD_DIR [N ...]}
shift
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(100000 1000000)
cmake --build "$build" --target gen_index merge_index >/dev/null 2>&1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds and peak resident kilobytes of one command, from GNU time.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
  read -r secs kb <"$work/time"
  echo "$secs s, peak $kb KB"
}

for n in "${sizes[@]}"; do
  # Every 2nd and every 3rd entry of one index: the two files share every 6th entry, which the
  # merge combines.
  "$build/bench/gen_index" --records "$n" --every 2 --offset 0 "$work/ONE.IND" >/dev/null
  "$build/bench/gen_index" --records "$n" --every 3 --offset 0 "$work/TWO.IND" >/dev/null
  echo "== $n records in each file ($(du -h "$work/ONE.IND" | cut -f1) and $(du -h "$work/TWO.IND" | cut -f1))"
  echo "merge_index: $(measure "$build/bench/merge_index" "$work/ONE.IND" "$work/TWO.IND" "$work/MERGED.IND")"
  "$build/bench/merge_index" "$work/ONE.IND" "$work/TWO.IND" "$work/MERGED.IND"
  echo "sort -m:     $(LC_ALL=C measure sort -m -o "$work/SORTED.TXT" "$work/ONE.IND" "$work/TWO.IND")"
done
