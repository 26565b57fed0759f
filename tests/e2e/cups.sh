#!/usr/bin/env bash
# Printing through a real CUPS scheduler: a print file of 60 lines comes out of a PDF queue as
# two pages; a stopped queue and one that rejects jobs give "Printer not ready." and the prompt
# again, without a job. `vellumax print` names the queue and the job it made, and says so when
# the queue does not exist or there is no default. The program does not link libcups: it loads
# it when it first prints to CUPS, and says so when it is missing. The queues (and a scheduler
# this script had to start) go away afterwards.
source "$(dirname "$0")/lib.sh"

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TOOL="$(dirname "$BIN")/tests/viewprint/print_tool"
TAG="vx-e2e-$$"
PDF_Q="$TAG-pdf"
STOP_Q="$TAG-stopped"
REJECT_Q="$TAG-rejecting"
NAME="V$((RANDOM % 100000))"
CUPSD_PID=""
OUT_DIRS=()

remove_queues() {
  for q in "$PDF_Q" "$STOP_Q" "$REJECT_Q"; do
    timeout 10 lpadmin -x "$q" 2>/dev/null || true
  done
}
cups_cleanup() {
  remove_queues
  for d in "${OUT_DIRS[@]}"; do
    [ -d "$d" ] && find "$d" -maxdepth 1 -name "${NAME}*" -delete 2>/dev/null
  done
  if [ -n "$CUPSD_PID" ]; then
    kill "$CUPSD_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$CUPSD_PID" 2>/dev/null || break; sleep 0.1; done
  fi
}
trap 'cups_cleanup; cleanup' EXIT

# Waits up to $1 seconds for the command in the remaining arguments to succeed.
wait_until() {
  local limit=$1
  shift
  for _ in $(seq $((limit * 10))); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Row 22 of the error box with its message.
box_line() { printf '║ %-77s║' "$1"; }

for tool in cupsd lpadmin lpstat cupsdisable cupsreject pdfinfo readelf; do
  if ! command -v "$tool" >/dev/null; then
    "$ROOT/scripts/deps.sh" || { echo "FAIL: $tool is missing"; exit 1; }
  fi
done
[ -x "$TOOL" ] || { echo "FAIL: $TOOL was not built"; exit 1; }
PPD=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
[ -n "$PPD" ] || { echo "FAIL: no CUPS-PDF driver (printer-driver-cups-pdf)"; exit 1; }

if ! timeout 10 lpstat -r 2>/dev/null | grep -q "is running"; then
  [ "$(id -u)" -eq 0 ] || { echo "FAIL: no CUPS scheduler runs, and starting one needs root"; exit 1; }
  /usr/sbin/cupsd -f >/dev/null 2>&1 &
  CUPSD_PID=$!
  wait_until 20 sh -c 'lpstat -r | grep -q "is running"' || { echo "FAIL: cupsd did not start"; exit 1; }
fi

# Where CUPS-PDF may put the file: the job owner's ~/PDF, the anonymous spool, the configured Out.
OWNER_HOME=$(getent passwd "$(id -un)" | cut -d: -f6)
OUT_DIRS=("$OWNER_HOME/PDF" /var/spool/cups-pdf/*)
CONF_OUT=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | head -n 1)
[ -n "$CONF_OUT" ] && OUT_DIRS+=("${CONF_OUT//\$\{HOME\}/$OWNER_HOME}")

for q in "$PDF_Q" "$STOP_Q" "$REJECT_Q"; do
  timeout 30 lpadmin -p "$q" -E -v cups-pdf:/ -P "$PPD" 2>/dev/null ||
    { echo "FAIL: lpadmin could not add $q"; exit 1; }
done
timeout 10 cupsdisable "$STOP_Q"
timeout 10 cupsreject "$REJECT_Q"

# 60 lines with the program's seven-blank margin.
for i in $(seq 60); do printf '       Line %d of the index\r\n' "$i"; done >"$WORK/$NAME.PRT"

# --- the PDF queue: two pages ---
touch "$WORK/before"
out=$(timeout 60 "$TOOL" --printer "cups:$PDF_Q" "$WORK/$NAME.PRT")
check "printout returns after the space bar" "=== returned ===" "$(grep -F '=== returned' <<<"$out")"
find_pdf() { find "${OUT_DIRS[@]}" -maxdepth 1 -name "${NAME}*.pdf" -newer "$WORK/before" 2>/dev/null | head -n 1; }
job_done() { lpstat -W completed -o "$PDF_Q" | grep -q "^$PDF_Q-"; }
pdf_there() { test -n "$(find_pdf)"; }
wait_until 90 job_done || echo "job on $PDF_Q did not complete in time"
wait_until 30 pdf_there || true
pdf=$(find_pdf)
check "one job on the PDF queue" "1" "$(lpstat -W all -o "$PDF_Q" | grep -c "^$PDF_Q-" || true)"
if [ -n "$pdf" ]; then
  check "60 lines make a PDF of two pages" "2" "$(pdfinfo "$pdf" | sed -n 's/^Pages:[[:space:]]*//p')"
else
  check "PDF written by the queue" "a PDF named ${NAME}*" "none in ${OUT_DIRS[*]}"
fi

# --- a failure part-way through the printout cancels the job: no PDF ---
# (a line too long to read fails after ten lines have gone to the queue)
{
  for i in $(seq 10); do printf 'Line %d\r\n' "$i"; done
  head -c 2000000 /dev/zero | tr '\0' x
  printf '\r\n'
} >"$WORK/${NAME}L.PRT"
touch "$WORK/before"
out=$(timeout 60 "$TOOL" --printer "cups:$PDF_Q" --keys "  " "$WORK/${NAME}L.PRT")
check "failure reported" "$(box_line 'Drive:\path is invalid.')" \
  "$(awk '/=== wait 2 ===/{on=1;next} /===/{on=0} on' <<<"$out" | sed -n 22p)"
jobs_done() { [ "$(lpstat -W completed -o "$PDF_Q" | grep -c "^$PDF_Q-")" -ge 2 ]; }
wait_until 60 jobs_done || echo "cancelled job on $PDF_Q did not end in time"
sleep 1
check "cancelled job leaves no PDF" "" \
  "$(find "${OUT_DIRS[@]}" -maxdepth 1 -name "${NAME}L*" -newer "$WORK/before" 2>/dev/null)"
check "no job left in the queue" "0" "$(lpstat -W not-completed -o "$PDF_Q" | grep -c "^$PDF_Q-" || true)"

# --- the command: one line naming the queue and the job, the same two pages ---
touch "$WORK/before"
err=$(cd "$WORK" && timeout 60 "$BIN" print "$NAME.PRT" --printer "cups:$PDF_Q" 2>&1) || true
job=$(sed -n "s/^vellumax: sent $NAME.PRT to CUPS queue $PDF_Q (job \([0-9]*\))\.\$/\1/p" <<<"$err")
check "the command names the queue and the job" "vellumax: sent $NAME.PRT to CUPS queue $PDF_Q (job ${job:-?})." "$err"
command_job_done() { lpstat -W completed -o "$PDF_Q" | grep -q "^$PDF_Q-$job "; }
if [ -n "$job" ]; then
  wait_until 90 command_job_done || echo "job $job on $PDF_Q did not complete in time"
  check "the job it names is the queue's" "$PDF_Q-$job" \
    "$(lpstat -W all -o "$PDF_Q" | awk '{print $1}' | grep -x "$PDF_Q-$job" || true)"
  wait_until 30 pdf_there || true
  pdf=$(find_pdf)
  check "the command's job makes a PDF of two pages" "2" \
    "$( [ -n "$pdf" ] && pdfinfo "$pdf" | sed -n 's/^Pages:[[:space:]]*//p')"
fi
check "--quiet prints nothing" "" \
  "$(cd "$WORK" && timeout 60 "$BIN" print "$NAME.PRT" --printer "cups:$PDF_Q" --quiet 2>&1)"

# --- the command: a queue that does not exist, no default destination ---
choose="; choose a printer with --printer cups:NAME (lpstat -e lists the queues), a device path such as /dev/usb/lp0, or file:PATH."
err=$(timeout 60 "$BIN" print "$WORK/$NAME.PRT" --printer "cups:$TAG-missing" 2>&1) && status=0 || status=$?
check "unknown queue: status" "1" "$status"
check "unknown queue: says so" "vellumax: Printer not ready.
  CUPS has no queue $TAG-missing$choose" "$err"
if env -u LPDEST -u PRINTER lpstat -d 2>&1 | grep -q "no system default destination"; then
  err=$(env -u LPDEST -u PRINTER timeout 60 "$BIN" print "$WORK/$NAME.PRT" --printer cups 2>&1) || true
  check "no default destination: says so" "vellumax: Printer not ready.
  CUPS has no default destination$choose" "$err"
else
  echo "note: CUPS has a default destination here; the no-default line is not checked"
fi

# --- libcups is loaded when needed, not linked ---
check "the program does not link libcups" "0" "$(readelf -d "$BIN" | grep -c 'NEEDED.*libcups' || true)"
LIBCUPS=$(ldconfig -p | sed -n 's/^[[:space:]]*libcups\.so\.2 .*=> //p' | head -n 1)
# A private mount namespace in which libcups.so.2 is an empty file: the library cannot be loaded.
if [ -n "$LIBCUPS" ] && unshare -m sh -c "mount --bind /dev/null '$LIBCUPS'" 2>/dev/null; then
  nolib() { unshare -m sh -c "mount --bind /dev/null '$LIBCUPS' && cd '$WORK' && exec \"\$0\" \"\$@\"" "$@"; }
  check "without libcups: --version" "VELLUMAX Professional 8.02" "$(nolib "$BIN" --version 2>&1)"
  err=$(nolib "$BIN" print "$NAME.PRT" --printer "file:$WORK/${NAME}F.OUT" 2>&1) || true
  check "without libcups: printing to a file" "vellumax: appended $NAME.PRT to $WORK/${NAME}F.OUT." "$err"
  err=$(nolib "$BIN" print "$NAME.PRT" --printer "cups:$PDF_Q" 2>&1) && status=0 || status=$?
  check "without libcups: status" "1" "$status"
  check "without libcups: says it is missing" "  libcups is missing (...); install the package libcups2$choose" \
    "$(sed -n 2p <<<"$err" | sed 's/^  libcups is missing (.*); install/  libcups is missing (...); install/')"
  out=$(nolib "$TOOL" --printer "cups:$PDF_Q" --keys "  " "$WORK/$NAME.PRT")
  check "without libcups: the screen's printer is not ready" "$(box_line 'Printer not ready.')" \
    "$(awk '/=== wait 2 ===/{on=1;next} /===/{on=0} on' <<<"$out" | sed -n 22p)"
else
  echo "note: no private mount namespace here; printing without libcups is not checked"
fi

# --- a stopped queue and one that rejects jobs: not ready, the prompt again ---
for q in "$STOP_Q" "$REJECT_Q"; do
  out=$(timeout 60 "$TOOL" --printer "cups:$q" --keys "  " "$WORK/$NAME.PRT")
  report=$(awk '/=== wait 2 ===/{on=1;next} /=== wait 3 ===/{on=0} on' <<<"$out")
  again=$(awk '/=== wait 3 ===/{on=1;next} /===/{on=0} on' <<<"$out")
  check "$q: report" "$(box_line 'Printer not ready.')" \
    "$(sed -n 22p <<<"$report")"
  check "$q: the prompt again" "                                 READY PRINTER" "$(sed -n 3p <<<"$again")"
  check "$q: waits at the prompt" "=== keys ended ===" "$(grep -F '=== keys ended' <<<"$out")"
  check "$q: no job" "0" "$(lpstat -W all -o "$q" | grep -c "^$q-" || true)"
done

# --- the queues go away again (the scheduler, if this script started it, stops on exit) ---
remove_queues
for q in "$PDF_Q" "$STOP_Q" "$REJECT_Q"; do
  check "$q removed" "no" "$(timeout 10 lpstat -p "$q" >/dev/null 2>&1 && echo yes || echo no)"
done
finish
