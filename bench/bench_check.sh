#!/usr/bin/env bash
# Times `vellumax check` on a generated sorted index beside `wc -l` of the same file: at least five
# runs of each, taken in turn (check, wc, check, wc, ...), and the median seconds of each; then the
# peak memory of the check for every size given, so that one can see it grow only with the
# subjects. With VS=PROGRAM another build of vellumax (an earlier one, say) is timed in the same
# turns, and the ratio of the medians given; the check with --stats and with --fix is timed too.
# Usage: [VS=PROGRAM] bench/bench_check.sh [RUNS] [N ...]
#        (default: 5 runs; N 100000 1000000, timed at the last)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
shift || true
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(100000 1000000)
((runs >= 5)) || { echo "at least five runs"; exit 2; }
[[ -x /usr/bin/time ]] || { echo "GNU time is needed: apt-get install time"; exit 1; }

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVX_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target vellumax gen_index >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds and peak resident kilobytes of one command, from GNU time; its output is dropped.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/time"  # (a non-zero exit adds a line before)
}
# Seconds of one command to the millisecond (GNU time gives hundredths only); output dropped.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  printf '%d.%03d\n' $(((end - start) / 1000000000)) $((((end - start) / 1000000) % 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

vs=${VS:-}
for n in "${sizes[@]}"; do
  "$build/bench/gen_index" --records "$n" "$work/BOOK.IND" >/dev/null
  read -r _ kb < <(measure "$build/vellumax" check --quiet "$work/BOOK.IND")
  echo "$n records ($(du -h "$work/BOOK.IND" | cut -f1)): vellumax check peak ${kb} KB," \
    "$("$build/vellumax" check --quiet "$work/BOOK.IND" | head -1 | sed 's/.*: //')"
  if [[ -n $vs ]]; then
    read -r _ kb < <(measure "$vs" check --quiet "$work/BOOK.IND")
    echo "  $vs check peak ${kb} KB"
  fi
done

# The timing, at the last size: the file is read once before, so both find it in the page cache.
n=${sizes[-1]}
cat "$work/BOOK.IND" >/dev/null
: >"$work/check.s"
: >"$work/wc.s"
: >"$work/vs.s"
: >"$work/stats.s"
: >"$work/fix.s"
for ((i = 1; i <= runs; i++)); do
  seconds "$build/vellumax" check --quiet "$work/BOOK.IND" >>"$work/check.s"
  seconds wc -l "$work/BOOK.IND" >>"$work/wc.s"
  [[ -n $vs ]] && seconds "$vs" check --quiet "$work/BOOK.IND" >>"$work/vs.s"
  seconds "$build/vellumax" check --quiet --stats "$work/BOOK.IND" >>"$work/stats.s"
  seconds "$build/vellumax" check --quiet --fix "$work/FIXED.IND" "$work/BOOK.IND" >>"$work/fix.s"
done
check=$(median <"$work/check.s")
wc=$(median <"$work/wc.s")
echo "$n records, median of $runs runs each, taken in turn:"
echo "  vellumax check --quiet  $check s   (runs: $(paste -sd' ' "$work/check.s"))"
echo "  wc -l                   $wc s   (runs: $(paste -sd' ' "$work/wc.s"))"
echo "  with --stats            $(median <"$work/stats.s") s   (runs: $(paste -sd' ' "$work/stats.s"))"
echo "  with --fix              $(median <"$work/fix.s") s   (runs: $(paste -sd' ' "$work/fix.s"))"
if [[ -n $vs ]]; then
  other=$(median <"$work/vs.s")
  echo "  $vs check --quiet  $other s   (runs: $(paste -sd' ' "$work/vs.s"))"
  echo "  ratio of the medians: $(awk -v a="$check" -v b="$other" 'BEGIN { printf "%.2f", a / b }')"
fi
