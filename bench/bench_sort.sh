#!/usr/bin/env bash
# Times `vellumax sort` beside `LC_ALL=C sort` on the same records: RECORDS records of a generated
# index, shuffled, given to vellumax as an index file under an Unsorted header and to sort as the
# bare record lines. Both read and write files in bench/out, on one disk. RUNS rounds (at least 5)
# run the two in turn, the order swapped each round; the table gives each command's median
# seconds with the least and the most, the median of the ratios of the rounds' pairs, and the
# peak memory. A last run sorts the same file within --memory 8M to show the memory bound.
# Usage: bench/bench_sort.sh [RECORDS] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-1000000}
RUNS=${2:-5}
((RUNS >= 5)) || RUNS=5
if ! command -v /usr/bin/time >/dev/null; then
  echo "Run: sudo apt-get install -y time"
  exit 1
fi

BUILD=build-bench
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVX_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target vellumax gen_index >/dev/null
VX="$BUILD/vellumax"
OUT=bench/out
mkdir -p "$OUT"

echo "generating $N records ..."
"$BUILD/bench/gen_index" --records "$N" --seed 7 "$OUT/SORTED.IND" >/dev/null
tail -n +13 "$OUT/SORTED.IND" | shuf --random-source=<(yes) >"$OUT/records.txt"
{ head -n 12 "$OUT/SORTED.IND" | sed '7s/"Sorted"/"Unsorted"/'; cat "$OUT/records.txt"; } \
  >"$OUT/UNSORTED.IND"

# Seconds and peak resident kilobytes of one command.
measure() {
  /usr/bin/time -f '%e %M' -o "$OUT/time.log" "$@" >/dev/null 2>"$OUT/stderr.log" || {
    cat "$OUT/stderr.log"
    echo "failed: $*"
    exit 1
  }
  tail -n 1 "$OUT/time.log"
}
run_vx() { measure "$VX" sort "$OUT/UNSORTED.IND" "$OUT/VX.IND" --quiet; }
run_gnu() { measure env LC_ALL=C sort -o "$OUT/gnu.txt" "$OUT/records.txt"; }

vx=() gnu=()
for ((i = 1; i <= RUNS; i++)); do
  if ((i % 2)); then
    vx+=("$(run_vx)")
    gnu+=("$(run_gnu)")
  else
    gnu+=("$(run_gnu)")
    vx+=("$(run_vx)")
  fi
done
if ! cmp -s <(tail -n +13 "$OUT/VX.IND") <(tail -n +13 "$OUT/SORTED.IND"); then
  echo "vellumax sort did not give the generated order"
  exit 1
fi
read -r t_8m m_8m < <(measure "$VX" sort "$OUT/UNSORTED.IND" "$OUT/VX8M.IND" --memory 8M --quiet)
if ! cmp -s <(tail -n +13 "$OUT/VX.IND") <(tail -n +13 "$OUT/VX8M.IND"); then
  echo "the sort within 8M gave other records"
  exit 1
fi

python3 - "$N" "$(du -m "$OUT/UNSORTED.IND" | cut -f1)" "$t_8m" "$m_8m" "${vx[*]}" "${gnu[*]}" <<'PY'
import statistics, sys
n, size, t8, m8 = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
def pairs(text):
    v = text.split()
    return [(float(v[i]), int(v[i + 1])) for i in range(0, len(v), 2)]
vx, gnu = pairs(sys.argv[5]), pairs(sys.argv[6])
def row(name, runs):
    t = [s for s, _ in runs]
    return "%-34s %8.2f %8.2f %8.2f %10d" % (name, statistics.median(t), min(t), max(t),
                                              max(m for _, m in runs))
ratios = [a[0] / b[0] for a, b in zip(vx, gnu) if b[0] > 0]
print("\n%s records (%s MB), %d rounds, each command writing a file" % (n, size, len(vx)))
print("%-34s %8s %8s %8s %10s" % ("", "median s", "min", "max", "peak KB"))
print(row("vellumax sort", vx))
print(row("LC_ALL=C sort -o", gnu))
print("ratio vellumax / sort, by round:   median %.2f (min %.2f, max %.2f)" %
      (statistics.median(ratios), min(ratios), max(ratios)))
print("vellumax sort --memory 8M:         %.2f s, peak %d KB (limit 8192 KB)" % (t8, m8))
PY
