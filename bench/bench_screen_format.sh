#!/usr/bin/env bash
# Times option 9 on the screen beside `vellumax format` on the same generated index: the program
# runs in an 80 x 25 tmux window, is taken to the settings question, and the time runs from the
# Enter that accepts them until "has been written." shows (the screen read every 5 ms); the
# command writes the same print file to the same disk. Each output is removed before each run;
# the runs alternate; medians and the ratio run by run are printed.
# Usage: bench/bench_screen_format.sh BUILD_DIR [RECORDS] [RUNS]   (default 4000000 and 5)
# BUILD_DIR is a build configured with -DVX_BENCH=ON (a Release build for real figures).
set -euo pipefail
build=$(cd "${1:?usage: bench_screen_format.sh BUILD_DIR [RECORDS] [RUNS]}" && pwd)
records=${2:-4000000}
runs=${3:-5}
command -v tmux >/dev/null || { echo "tmux is needed: apt-get install tmux"; exit 1; }
cmake --build "$build" --target vellumax gen_index >/dev/null
bin=$build/vellumax
out=$(cd "$(dirname "$0")" && pwd)/out/screen
mkdir -p "$out"
sock="vx-bench-$$"
T() { tmux -L "$sock" "$@"; }
trap 'T kill-server 2>/dev/null || true' EXIT

"$build/bench/gen_index" --records "$records" "$out/BOOK.IND" >/dev/null
now() { date +%s.%N; }
shows() { T capture-pane -p -t bench | grep -qF -- "$1"; }
wait_for() {
  for _ in $(seq 2000); do
    shows "$1" && return 0
    sleep 0.005
  done
  echo "timed out waiting for: $1" >&2
  T capture-pane -p -t bench >&2
  exit 1
}

T new-session -d -s bench -x 80 -y 25 "$bin --drive D=$out WHITE"
T set-option -g status off >/dev/null
wait_for "Choice:"

screen_run() {
  rm -f "$out/BOOK.PRT"
  T send-keys -t bench 9
  wait_for "from which you wish to read."
  # Each field offers its last answer: Esc empties it first.
  T send-keys -t bench Escape
  T send-keys -t bench -l 'D:\'
  T send-keys -t bench Enter
  wait_for "Enter the filename of the sorted .IND file"
  T send-keys -t bench Escape BOOK Enter
  wait_for "on which you wish to write the formatted print file."
  T send-keys -t bench Enter
  wait_for "Enter a NEW filename for this print file."
  T send-keys -t bench Enter
  wait_for "it will be overwritten!"
  T send-keys -t bench Enter
  wait_for "Do you want to use the current settings highlighted below?"
  local start
  start=$(now)
  T send-keys -t bench Enter
  wait_for "has been written."
  echo "$(now) - $start" | bc
  T send-keys -t bench Space
  wait_for "Choice (V/P/<F10>):"
  T send-keys -t bench F10
  wait_for "Choice:"
}

command_run() {
  rm -f "$out/CMD.PRT"
  local start
  start=$(now)
  "$bin" format "$out/BOOK.IND" "$out/CMD.PRT" --quiet
  echo "$(now) - $start" | bc
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

screen_times=()
command_times=()
ratios=()
for _ in $(seq "$runs"); do
  s=$(screen_run)
  c=$(command_run)
  screen_times+=("$s")
  command_times+=("$c")
  ratios+=("$(echo "scale=4; $s / $c" | bc)")
done
cmp -s "$out/BOOK.PRT" "$out/CMD.PRT" || { echo "the print files differ" >&2; exit 1; }

printf '%s records, %s alternating runs of each\n' "$records" "$runs"
printf 'option 9 on the screen  %s s (median)\n' "$(printf '%s\n' "${screen_times[@]}" | median)"
printf 'vellumax format         %s s (median)\n' "$(printf '%s\n' "${command_times[@]}" | median)"
printf 'ratio                   %s (median of the runs; all: %s)\n' \
  "$(printf '%s\n' "${ratios[@]}" | median)" "${ratios[*]}"
rm -f "$out/BOOK.IND" "$out/BOOK.PRT" "$out/CMD.PRT"
