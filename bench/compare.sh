#!/usr/bin/env bash
# Times the batch commands beside standard tools doing the same kind of job on the same entries:
#   vellumax format    beside  fold -s -w 65            (the records' text)
#   vellumax merge     beside  LC_ALL=C sort -m         (the two files' record lines)
#   vellumax convert   beside  tr '<{>}' '[[]]'         (the old-layout file)
#   vellumax sort      beside  LC_ALL=C sort -o         (the records shuffled: an Unsorted file,
#                                                        and its bare record lines)
# Every command reads and writes real files in bench/out (one disk); each output is removed
# before each run, for every command alike. The pairs run alternately, RUNS times each (default
# 5); the table gives the median seconds with the least and the most, the ratio worked out run
# by run (each run of vellumax against the run of its peer next to it) as its median, least and
# most, and the peak resident memory from /usr/bin/time, with the part above the floor of
# `vellumax --version` (the program loaded, before any work).
# Usage: bench/compare.sh [RECORDS ...]   (default: 100000 1000000 4000000)
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(100000 1000000 4000000)
RUNS=${RUNS:-5}
if [[ ! -x /usr/bin/time ]]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time >/dev/null
  else
    echo "Run: sudo apt-get install -y time"; exit 1
  fi
fi

BUILD=build-bench
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVX_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target vellumax gen_index >/dev/null
VX="$PWD/$BUILD/vellumax"
OUT=bench/out
mkdir -p "$OUT"

# One run of a command: its stdout to $1 (a file, or /dev/null), the output file $2 removed
# first. Prints the seconds and the peak resident kilobytes.
run() {
  local stdout=$1 output=$2
  shift 2
  rm -f "$output"
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$OUT/time.log" "$@" >"$stdout" 2>"$OUT/stderr.log" || {
    cat "$OUT/stderr.log"; echo "failed: $*"; exit 1; }
  end=$(date +%s.%N)
  echo "$(python3 -c "print('%.4f' % ($end - $start))") $(tail -n 1 "$OUT/time.log")"
}

# Median, least and most of numbers on stdin, formatted with $1 decimals.
stats() {
  python3 -c "
import sys, statistics
v = sorted(float(x) for x in sys.stdin.read().split())
print('%.${1}f %.${1}f %.${1}f' % (statistics.median(v), v[0], v[-1]))"
}

floor_kb=$(for _ in 1 2 3 4 5; do
  /usr/bin/time -f '%M' -o "$OUT/time.log" "$VX" --version >/dev/null; tail -n 1 "$OUT/time.log"
done | stats 0 | cut -d' ' -f1)

rows=()
for n in "${sizes[@]}"; do
  echo "== $n records in each input: generating ..."
  "$BUILD/bench/gen_index" --records "$n" --seed 7 --every 2 --offset 0 "$OUT/A.IND" >/dev/null
  "$BUILD/bench/gen_index" --records "$n" --seed 7 --every 3 --offset 1 "$OUT/B.IND" >/dev/null
  "$BUILD/bench/gen_index" --records "$n" --seed 7 --old "$OUT/OLD.IND" >/dev/null
  # The records' text for fold and sort: the lines after the twelve header lines.
  tail -n +13 "$OUT/A.IND" | tr -d '\r' >"$OUT/A.txt"
  tail -n +13 "$OUT/B.IND" | tr -d '\r' >"$OUT/B.txt"
  tr -d '"' <"$OUT/A.txt" | tr ',' ' ' >"$OUT/A.words"
  shuf --random-source=<(yes) "$OUT/A.txt" >"$OUT/S.txt"
  { head -n 12 "$OUT/A.IND" | sed '7s/"Sorted"/"Unsorted"/'; sed 's/$/\r/' "$OUT/S.txt"; } \
    >"$OUT/S.IND"

  for job in format merge convert sort; do
    : >"$OUT/ours" ; : >"$OUT/peer" ; : >"$OUT/ratio" ; : >"$OUT/kb"
    for ((i = 1; i <= RUNS; i++)); do
      case $job in
        format)
          read -r t m < <(run /dev/null "$OUT/A.PRT" "$VX" format "$OUT/A.IND" "$OUT/A.PRT" --quiet)
          read -r p _ < <(run "$OUT/A.fold" "$OUT/A.fold" fold -s -w 65 "$OUT/A.words") ;;
        merge)
          read -r t m < <(run /dev/null "$OUT/M.IND" "$VX" merge "$OUT/A.IND" "$OUT/B.IND" "$OUT/M.IND" --quiet)
          read -r p _ < <(run "$OUT/M.txt" "$OUT/M.txt" env LC_ALL=C sort -m "$OUT/A.txt" "$OUT/B.txt") ;;
        convert)
          read -r t m < <(run /dev/null "$OUT/NEW.IND" "$VX" convert "$OUT/OLD.IND" "$OUT/NEW.IND" --quiet)
          read -r p _ < <(run "$OUT/OLD.tr" "$OUT/OLD.tr" tr '<{>}' '[[]]' <"$OUT/OLD.IND") ;;
        sort)
          read -r t m < <(run /dev/null "$OUT/SO.IND" "$VX" sort "$OUT/S.IND" "$OUT/SO.IND" --quiet)
          read -r p _ < <(run /dev/null "$OUT/S.sorted" env LC_ALL=C sort -o "$OUT/S.sorted" "$OUT/S.txt") ;;
      esac
      [[ -n ${t:-} && -n ${p:-} ]] || { echo "a run of $job failed"; exit 1; }
      echo "$t" >>"$OUT/ours"; echo "$p" >>"$OUT/peer"; echo "$m" >>"$OUT/kb"
      python3 -c "print($t / $p)" >>"$OUT/ratio"
    done
    if [[ $job == sort ]] && ! cmp -s <(tail -n +13 "$OUT/SO.IND") <(tail -n +13 "$OUT/A.IND"); then
      echo "vellumax sort did not give the generated order"; exit 1
    fi
    read -r tm tl th < <(stats 3 <"$OUT/ours")
    read -r pm pl ph < <(stats 3 <"$OUT/peer")
    read -r rm rl rh < <(stats 2 <"$OUT/ratio")
    read -r km _ kh < <(stats 0 <"$OUT/kb")
    rows+=("$(printf '%-9s %-8s %6s (%s-%s) %6s (%s-%s) %5s (%s-%s) %7.1f %7.1f' "$n" "$job" \
      "$tm" "$tl" "$th" "$pm" "$pl" "$ph" "$rm" "$rl" "$rh" \
      "$(python3 -c "print($kh / 1024)")" "$(python3 -c "print(($kh - $floor_kb) / 1024)")")")
  done
done

peers="format: fold -s -w 65; merge: LC_ALL=C sort -m; convert: tr '<{>}' '[[]]'; sort: LC_ALL=C sort -o"
echo
echo "seconds: median (least-most) of $RUNS alternating runs; peer: $peers"
printf '%-9s %-8s %-22s %-22s %-17s %7s %7s\n' records job vellumax peer ratio "peak MB" "own MB"
for r in "${rows[@]}"; do echo "$r"; done
echo "own MB: peak above the floor of vellumax --version ($(python3 -c "print('%.1f' % ($floor_kb / 1024))") MB)"
