#!/usr/bin/env bash
# A signal while an option writes its output: option 9 with SIGTERM, option 8 with SIGHUP and
# option 11 with SIGINT, each on a large generated input. The process is stopped once its output
# is partly on disk and still open, the signal is sent and the process let go on: the half-written
# output is gone, the terminal is given back and the program ends by the signal.
source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/books"
# Index files of a million records (about 48 MB each): a sorted one, the same records split
# between two files for the merge, and one of the old layout for the conversion.
header() {
  printf '%s\r\n' '*** FILE HEADER [DO NOT MODIFY] ***' 'SCRIVO version:' '     "8.02"' \
    'Last item entered:' '     "","",""' 'Date, time, status:' \
    '     "03-07-1994","14:05:09","Sorted"' 'Sort parameters:' \
    '     "Merged","Letter-by-letter","Float","Greek"' 'Words to be ignored in sorting:' \
    '     ""' "*** USER'S DATA FOLLOWS BELOW ***"
}
records() {  # records FIRST STEP COUNT
  awk -v first="$1" -v step="$2" -v n="$3" 'BEGIN {
    for (i = 0; i < n; i++)
      printf "\"shipwreck %08d\",\"off the coast\",\"%d, %d\"\r\n", first + i * step, i % 900 + 1, i % 900 + 17
  }'
}
{ header; records 0 1 1000000; } >"$WORK/books/BIG.IND"
{ header; records 0 2 500000; } >"$WORK/books/A.IND"
{ header; records 1 2 500000; } >"$WORK/books/B.IND"
{
  printf '%s\r\n' '*** OLD FILE HEADER ***' 'Index data, version 7' '     "","",""' 'Sort order:' \
    '     "","","SORT1L"' "*** USER'S DATA FOLLOWS BELOW ***"
  records 0 1 1000000
} >"$WORK/books/OLD.IND"

# answer WAIT-TEXT [TEXT]: waits for the prompt, types the text (none: the offered answer) and Enter.
answer() {
  wait_for "$1"
  [ $# -gt 1 ] && keys -l "$2"
  keys Enter
}

for run in "TERM 9 BIG.PRT 143" "HUP 8 OUT.IND 129" "INT 11 NEW.IND 130"; do
  read -r sig option output status <<<"$run"
  start_shell
  # Without job control the shell takes no notice of the stop below and keeps waiting.
  keys "set +m" Enter
  keys "$BIN --drive D=$WORK/books WHITE" Enter
  wait_for "Choice:"
  keys "$option"
  case "$option" in
    9)
      answer "from which you wish to read." 'D:\'
      answer "Enter the filename of the sorted .IND file" BIG
      answer "on which you wish to write the formatted print file."
      answer "Enter a NEW filename for this print file."
      answer "it will be overwritten!"
      wait_for "Do you want to use the current settings highlighted below?"
      ;;
    8)
      answer "from which you wish to read the 1st sorted file." 'D:\'
      answer "Enter the filename of the 1st file." A
      answer "from which you wish to read the 2nd sorted file."
      answer "Enter the filename of the 2nd file." B
      answer "on which you want to write the merged file."
      answer "Enter a filename for this merged file." OUT
      wait_for "it will be overwritten!"
      ;;
    11)
      answer "from which you wish to read the old .IND file." 'D:\'
      answer "Enter the filename of the old file." OLD
      answer "on which you wish to write the converted file."
      answer "Enter the filename to be assigned the new (converted) file." NEW
      wait_for "it will be overwritten!"
      ;;
  esac
  pid=$(pgrep -P "$(T display -p -t e2e '#{pane_pid}')")
  out="$WORK/books/$output"
  keys Enter  # the writing starts
  for _ in $(seq 2000); do
    [ "$(stat -c %s "$out" 2>/dev/null || echo 0)" -gt 0 ] && break
    sleep 0.005
  done
  kill -STOP "$pid"
  # Stopped with its output written in part and still open: the run has not finished it.
  open=$(find "/proc/$pid/fd" -lname "$out" 2>/dev/null | wc -l)
  check "option $option: stopped while it writes $output" "1 yes" \
    "$open $([ "$(stat -c %s "$out" 2>/dev/null || echo 0)" -gt 0 ] && echo yes || echo no)"
  kill -"$sig" "$pid"
  kill -CONT "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  check "SIG$sig in option $option ends the program" "ended" "$(kill -0 "$pid" 2>/dev/null || echo ended)"
  check "SIG$sig in option $option: the half-written $output is deleted" "gone" \
    "$([ -e "$out" ] && echo "still there, $(stat -c %s "$out") bytes" || echo gone)"
  keys "echo status-\$?" Enter
  wait_for "status-1"
  check "SIG$sig in option $option: exit status" "status-$status" "$(screen_text | grep -x 'status-[0-9]*')"
  check "SIG$sig in option $option: screen given back" "0" \
    "$(screen_text | grep -c 'VELLUMAX\|Choice:\|Record:\|record #' || true)"
  check "SIG$sig in option $option: cursor shown" "1" "$(T display -p -t e2e '#{cursor_flag}')"
  keys "stty -a | tr ' ' '\\n' | grep -c -x -e echo -e icanon -e isig" Enter
  sleep 0.5
  check "SIG$sig in option $option: echo, icanon and isig" "3" "$(screen_text | grep -x '[0-9][0-9]*' | tail -n 1)"
  T kill-session -t e2e
  rm -f "$out"
done
finish
