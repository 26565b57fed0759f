#!/usr/bin/env bash
# The print-file viewer in a real terminal: the first screen, the next screen with the end
# marker, the way back, and F10.
source "$(dirname "$0")/lib.sh"

TOOL="$(dirname "$BIN")/tests/viewprint/view_tool"
[ -x "$TOOL" ] || { echo "FAIL: $TOOL was not built"; exit 1; }

for i in $(seq 30); do printf '       Line %d\r\n' "$i"; done >"$WORK/BOOK.PRT"
printf '\x0c\r\n' >>"$WORK/BOOK.PRT"
trimmed() { row "$1" | sed 's/ *$//'; }
bar="════════════════════"
legend_pgdn="│ PgDn = Next 21 lines │ F10 = Exit"

start_shell
keys "$TOOL $WORK/BOOK.PRT" Enter
wait_for "Line 23"
check "row 1" "       Line 1" "$(trimmed 1)"
check "row 23" "       Line 23" "$(trimmed 23)"
check "row 24 blank" "" "$(trimmed 24)"
check "first legend" "$(printf '%18s│%24s' '' '')$legend_pgdn" "$(trimmed 25)"

keys NPage
wait_for "end-of-file"
check "repeated line on row 1" "       Line 22" "$(trimmed 1)"
check "repeated line on row 2" "       Line 23" "$(trimmed 2)"
check "row 3" "       Line 24" "$(trimmed 3)"
check "row 9" "       Line 30" "$(trimmed 9)"
check "new-page marker" "$bar[ new page ]$bar" "$(trimmed 10)"
check "end marker" "$bar[ end-of-file ]$bar" "$(trimmed 11)"
check "row 12 blank" "" "$(trimmed 12)"
check "legend at the end" "$(printf '%18s│ ' '')PgUp = Previous screen │$(printf '%22s' '')│ F10 = Exit" \
  "$(trimmed 25)"

keys PPage
wait_for "Line 1"
check "previous screen row 1" "       Line 1" "$(trimmed 1)"
check "previous screen legend" "$(printf '%18s│%24s' '' '')$legend_pgdn" "$(trimmed 25)"

keys 3
wait_for "end-of-file"
check "current screen again" "       Line 22" "$(trimmed 1)"

keys F10
sleep 0.5
keys "echo viewer-left-\$((6*7))" Enter
wait_for "viewer-left-42"
check "viewer gone" "0" "$(screen_text | grep -c 'end-of-file' || true)"
finish
