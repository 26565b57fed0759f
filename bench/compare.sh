#!/usr/bin/env bash
# Times the batch commands beside standard tools on the same entries, in one run:
#   vellumax format   beside  fold -s -w 65       (the records' text)
#   vellumax merge    beside  LC_ALL=C sort -m    (the two files' record lines)
#   vellumax format of the merged file  beside  makeindex (the merged entries as a makeindex input)
# and prints a table of seconds, ratios and peak memory. Usage: bench/compare.sh [RECORDS]
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-1000000}
for p in texlive-binaries time; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    if [ "$(id -u)" -eq 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p" >/dev/null
    else
      echo "Run: sudo apt-get install -y $p"; exit 1
    fi
  fi
done

BUILD=build-bench
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVX_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target vellumax gen_index >/dev/null
VX="$BUILD/vellumax"
OUT=bench/out
mkdir -p "$OUT"

echo "generating two sorted files of $N records each ..."
"$BUILD/bench/gen_index" --records "$N" --seed 7 --every 2 --offset 0 "$OUT/A.IND"
"$BUILD/bench/gen_index" --records "$N" --seed 7 --every 3 --offset 1 "$OUT/B.IND"

# The records' text for fold and sort: the lines after the twelve header lines.
tail -n +13 "$OUT/A.IND" | tr -d '\r' >"$OUT/A.txt"
tail -n +13 "$OUT/B.IND" | tr -d '\r' >"$OUT/B.txt"
tr -d '"' <"$OUT/A.txt" | tr ',' ' ' >"$OUT/A.words"

# Seconds and peak resident kilobytes of one command.
measure() {
  local log="$OUT/time.log"
  /usr/bin/time -f '%e %M' -o "$log" "$@" >/dev/null 2>"$OUT/stderr.log" || {
    cat "$OUT/stderr.log"; echo "failed: $*"; exit 1; }
  tail -n 1 "$log"
}

read -r t_fmt m_fmt < <(measure "$VX" format "$OUT/A.IND" "$OUT/A.PRT" --quiet)
read -r t_fold m_fold < <(measure fold -s -w 65 "$OUT/A.words")
read -r t_mrg m_mrg < <(measure "$VX" merge "$OUT/A.IND" "$OUT/B.IND" "$OUT/M.IND" --quiet)
read -r t_sort m_sort < <(measure env LC_ALL=C sort -m "$OUT/A.txt" "$OUT/B.txt")
read -r t_fmm m_fmm < <(measure "$VX" format "$OUT/M.IND" "$OUT/M.PRT" --quiet)

# The merged entries as makeindex input: one \indexentry per citation, key subject!subheading.
python3 - "$OUT/M.IND" "$OUT/M.idx" <<'PY'
import re, sys
special = re.compile(r'[!@|"{}\\<>]')
with open(sys.argv[1], 'rb') as f, open(sys.argv[2], 'w') as out:
    for n, raw in enumerate(f):
        if n < 12:
            continue
        fields = raw.decode('cp437').rstrip('\r\n').split('","')
        if len(fields) != 3:
            continue
        subject, sub, cites = (special.sub('', x.strip('"')) for x in fields)
        key = subject + ('!' + sub if sub else '')
        for c in cites.split(','):
            m = re.search(r'\d+', c)
            if m:
                out.write('\\indexentry{%s}{%s}\n' % (key, m.group()))
PY
read -r t_mki m_mki < <(measure makeindex -q -o "$OUT/M.ind" "$OUT/M.idx")

ratio() { python3 -c "a,b=$1,$2; print('%.2f' % (a/b) if b > 0 else 'n/a')"; }
printf '\n%-34s %9s %10s    %-26s %9s %10s %7s\n' "vellumax" "seconds" "peak KB" "beside" "seconds" "peak KB" "ratio"
printf '%-34s %9s %10s    %-26s %9s %10s %7s\n' "format A ($N records)" "$t_fmt" "$m_fmt" "fold -s -w 65" "$t_fold" "$m_fold" "$(ratio "$t_fmt" "$t_fold")"
printf '%-34s %9s %10s    %-26s %9s %10s %7s\n' "merge A + B" "$t_mrg" "$m_mrg" "LC_ALL=C sort -m" "$t_sort" "$m_sort" "$(ratio "$t_mrg" "$t_sort")"
printf '%-34s %9s %10s    %-26s %9s %10s %7s\n' "format merged file" "$t_fmm" "$m_fmm" "makeindex" "$t_mki" "$m_mki" "$(ratio "$t_fmm" "$t_mki")"
echo
echo "records: A $(($(wc -l <"$OUT/A.IND") - 12)), B $(($(wc -l <"$OUT/B.IND") - 12)), merged $(($(wc -l <"$OUT/M.IND") - 12)); makeindex entries $(wc -l <"$OUT/M.idx")"
