#!/usr/bin/env bash
# Option 9 in a real terminal: the sample index under examples/ formatted with the default
# settings from the menu, the report, the first screen of the viewer, and F10 back to the menu.
# The print file is the same, byte for byte, as the batch command makes it.
source "$(dirname "$0")/lib.sh"

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$WORK/books"
cp "$ROOT/examples/COAST.IND" "$WORK/books/COAST.IND"
trimmed() { row "$1" | sed 's/ *$//'; }

start_shell
keys "$BIN --drive D=$WORK/books WHITE" Enter
wait_for "Choice:"
keys 9
wait_for "from which you wish to read."
check "title bar" "════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════" "$(row 1)"
check "input rule" "                   ▌Input file must bear the extension .IND▐" "$(trimmed 3)"
keys -l 'D:\'
keys Enter
wait_for "Enter the filename of the sorted .IND file"
keys COAST Enter
wait_for "on which you wish to write the formatted print file."
check "input file shown" "►D:\\COAST.IND◄" "$(trimmed 6)"
keys Enter  # the offered directory, D:\
wait_for "Enter a NEW filename for this print file."
check "print name offered" "►COAST.PRT" "$(row 15 | grep -o '^►COAST.PRT')"
keys Enter
wait_for "it will be overwritten!"
keys Enter
wait_for "Do you want to use the current settings highlighted below?"
check "Names/Subjects separation shown" "yes" "$(screen_text | grep -q 'Four lines precede subjects /' && echo yes || echo no)"
keys Enter
wait_for "has been written."
check "record counter" "               Record:             ▌273             ▐" "$(trimmed 13)"
check "written" "File D:\\COAST.PRT has been written." "$(trimmed 15)"
check "did not fit" " 1 line(s) did not fit within the allotted line length of 65 characters." "$(trimmed 17)"
check "copy line" "   >COPY  D:\\COAST.PRT  LPT1:" "$(trimmed 21)"
keys Space
wait_for "Choice (V/P/<F10>):"
check "view line" "   V = View  the formatted file, D:\\COAST.PRT" "$(trimmed 4)"
check "print line" "   P = Print the formatted file, D:\\COAST.PRT" "$(trimmed 5)"
keys v
wait_for "PgDn = Next 21 lines"
check "viewer row 1" "                                   INDEX" "$(trimmed 1)"
check "viewer row 5" "       Abernethy, Clara" "$(trimmed 5)"
check "viewer row 6" "           diaries of, 31, 130-3, 169, 289" "$(trimmed 6)"
keys F10
wait_for "Choice (V/P/<F10>):"
keys F10
wait_for "SCRIVO - Part II"
check "back at the main menu" "            Choice:" "$(trimmed 14)"
keys 7
sleep 0.3

"$BIN" format "$WORK/books/COAST.IND" "$WORK/batch.prt" 2>/dev/null
check "same bytes as the batch command" "same" \
  "$(cmp -s "$WORK/books/COAST.PRT" "$WORK/batch.prt" && echo same || echo different)"
check "print file size" "yes" "$([ -s "$WORK/books/COAST.PRT" ] && echo yes || echo no)"
keys exit Enter  # the shell ends before the work directory goes
sleep 0.5
finish
