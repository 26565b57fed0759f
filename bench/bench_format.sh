#!/usr/bin/env bash
# Times the format run of option 9 without a terminal (`vellumax format`, the same streaming
# code as the option's screens) on generated sorted index files, beside `fold -s -w 65` on the
# same records' text, and reports the seconds and the peak memory of each, for every size given,
# so that one can see the memory stay flat as the file grows; then the styled files of the same
# entries (--to rtf, html, latex, docx, and html with letter headings). Then, at the last size,
# RUNS rounds (default 7, at least 5) in which the print file and each styled file are written
# once each, in turn, every one to a new file on the same disk: the median seconds of each and
# its ratio to the print file's median.
# Usage: [RUNS=N] bench/bench_format.sh BUILD_DIR [N ...]   (default N: 100000 1000000)
# BUILD_DIR is a build configured with -DVX_BENCH=ON (a Release build for real figures).
set -euo pipefail
build=${1:?usage: bench_format.sh BUILD_DIR [N ...]}
shift
runs=${RUNS:-7}
((runs >= 5)) || { echo "at least five runs"; exit 2; }
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(100000 1000000)
[[ -x /usr/bin/time ]] || { echo "GNU time is needed: apt-get install time"; exit 1; }
cmake --build "$build" --target vellumax gen_index >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds and peak resident kilobytes of one command, from GNU time.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1
  read -r secs kb <"$work/time"
  printf '%6.2f s, peak %7d KB' "$secs" "$kb"
}
# Seconds of one command to the millisecond (GNU time gives hundredths only).
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  printf '%d.%03d\n' $(((end - start) / 1000000000)) $((((end - start) / 1000000) % 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
styles=("" rtf html latex docx "html --letter-headings")

for n in "${sizes[@]}"; do
  "$build/bench/gen_index" --records "$n" "$work/BOOK.IND" >/dev/null
  # fold gets the records' text: the lines after the header, without quotes and commas.
  tail -n +13 "$work/BOOK.IND" | tr -d '"\r' | tr ',' ' ' >"$work/BOOK.TXT"
  echo "== $n records ($(du -h "$work/BOOK.IND" | cut -f1))"
  echo "vellumax format:  $(measure "$build/vellumax" format --quiet "$work/BOOK.IND" "$work/BOOK.PRT")" \
    " -> $(($(wc -l <"$work/BOOK.PRT"))) print lines"
  echo "fold -s -w 65:    $(measure fold -s -w 65 "$work/BOOK.TXT")"
  rm -f "$work/BOOK.PRT"
  for to in "${styles[@]:1}"; do
    # shellcheck disable=SC2086 # the words of $to are options
    printf '%-17s %s\n' "--to $to:" \
      "$(measure "$build/vellumax" format --quiet "$work/BOOK.IND" "$work/BOOK.OUT" --to $to)"
    rm -f "$work/BOOK.OUT"
  done
done

# The turns, at the last size: the input is in the page cache from the runs above.
echo "== ${sizes[-1]} records, median of $runs rounds, each file written in turn"
for ((r = 1; r <= runs; r++)); do
  for i in "${!styles[@]}"; do
    # shellcheck disable=SC2086 # the words of the option are options
    seconds "$build/vellumax" format --quiet "$work/BOOK.IND" "$work/BOOK.OUT" \
      ${styles[$i]:+--to ${styles[$i]}} >>"$work/turns.$i"
    rm -f "$work/BOOK.OUT"
  done
done
print=$(median <"$work/turns.0")
for i in "${!styles[@]}"; do
  m=$(median <"$work/turns.$i")
  label=${styles[$i]:+--to ${styles[$i]}}
  printf '%-28s %s s  %s times the print file  (runs: %s)\n' \
    "${label:-print file}" "$m" "$(awk -v a="$m" -v b="$print" 'BEGIN { printf "%.2f", a / b }')" \
    "$(paste -sd' ' "$work/turns.$i")"
done
