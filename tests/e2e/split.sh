#!/usr/bin/env bash
# Option 10 in a real terminal: the sample index under examples/ split at the letters H and P
# from the menu (the file prompts, the overwrite warning, the cut screen, the table of the parts),
# the parts merged back into the sample's records by the merge command and taken by the format
# command; F10 at each field; letters that are not letters, a part that would be the input and
# an unsorted file refused.
source "$(dirname "$0")/lib.sh"

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$WORK/books" "$WORK/parts"
cp "$ROOT/examples/COAST.IND" "$WORK/books/COAST.IND"
sed 's/"Sorted"/"Unsorted"/' "$ROOT/examples/COAST.IND" >"$WORK/books/DRAFT.IND"
trimmed() { row "$1" | sed 's/ *$//'; }

start_shell
keys "$BIN --drive D=$WORK/books --drive E=$WORK/parts WHITE" Enter
wait_for "Choice:"
keys 1
sleep 0.2
keys 0
wait_for "from which you wish to read the sorted file."
check "title bar" "══════════════════╡ Option 10 - SPLIT AN OVERSIZED .IND FILE ╞══════════════════" "$(row 1)"
check "what it does" " This Option will split a sorted SCRIVO file into parts, each a sorted file" "$(trimmed 3)"
check "input rule" "                 ▌All input files must bear the extension .IND▐" "$(trimmed 6)"
check "exit legend" "│ F10:Exit" "$(row 25 | grep -o '│ F10:Exit')"
keys -l 'D:\'
keys Enter
wait_for "Enter the filename of the file to be split."
keys COAST Enter
wait_for "on which you wish to write the parts."
check "input file shown" "►D:\\COAST.IND◄" "$(trimmed 9)"
keys Escape
keys -l 'E:\'
keys Enter
wait_for "it will be overwritten!"
check "the parts' names" "►E:\\COAST??.IND◄" "$(trimmed 12)"
check "one warning for the set" " WARNING: If there already is a file named \`COAST??.IND' in the" "$(trimmed 14)"
keys Enter
wait_for "(N/I):"
check "the file's kind" " D:\\COAST.IND: names sorted first, then subjects." "$(trimmed 3)"
check "how to cut" " Cut the file into parts by             ▌Number of records▐ ▌(N/I):▐" "$(trimmed 5)"
keys i
wait_for "Letters that start new parts"
check "names and subjects alike" " Names and subjects are cut at the same letters, the names first." "$(trimmed 10)"
keys p h Enter
wait_for "Press <Space-Bar> to continue"
check "summary" " 6 parts written to E:\\, 273 data records in all:" "$(trimmed 3)"
check "headings" " Part          Records   First subject               Last subject" "$(trimmed 5)"
check "part 1" " COAST01.IND        52   Abernethy, Clara            Gunn, Hamish" "$(trimmed 7)"
check "part 3" " COAST03.IND        38   Paterson, Ian               Young, Elizabeth" "$(trimmed 9)"
check "part 4" " COAST04.IND        52   apprentices                 geology" "$(trimmed 10)"
check "part 6" " COAST06.IND        43   pay                         wrecks" "$(trimmed 12)"
check "no part 7" "" "$(trimmed 13)"
keys Space
wait_for "Choice:"
check "six parts on disk" "COAST01.IND COAST02.IND COAST03.IND COAST04.IND COAST05.IND COAST06.IND" \
  "$(cd "$WORK/parts" && echo *)"

# F10 at each field: back at the menu, nothing written. `to_field N` takes the first N steps
# from the menu to the field it stops at.
to_field() {
  keys 1
  sleep 0.2
  keys 0
  wait_for "from which you wish to read the sorted file."
  [ "$1" -ge 1 ] || return 0
  keys Enter  # D:\ offered
  wait_for "Enter the filename of the file to be split."
  [ "$1" -ge 2 ] || return 0
  keys Enter  # COAST.IND offered
  wait_for "on which you wish to write the parts."
  [ "$1" -ge 3 ] || return 0
  keys Escape
  keys -l 'D:\'
  keys Enter
  wait_for "it will be overwritten!"
  [ "$1" -ge 4 ] || return 0
  keys Enter
  wait_for "(N/I):"
  [ "$1" -ge 5 ] || return 0
  if [ "$1" -eq 5 ]; then
    keys Enter
    wait_for "(10-99):"
  else
    keys i
    wait_for "Letters that start new parts"
    keys h
  fi
}
fields=("input directory" "input name" "parts' directory" "overwrite warning" "how to cut"
  "records" "letters")
for n in 0 1 2 3 4 5 6; do
  to_field "$n"
  keys F10
  wait_for "Choice:"
  check "F10 at the ${fields[$n]} field" "            Choice:" "$(trimmed 14)"
done
check "F10 wrote no part" "COAST.IND DRAFT.IND" "$(cd "$WORK/books" && echo *)"

# Letters that are not letters: refused, the field offered again.
to_field 4
keys i
wait_for "Letters that start new parts"
keys h 1 Enter
wait_for "Only the letters A to Z can start a part."
keys Space
wait_for "►H1■"
keys BSpace Enter
wait_for "Press <Space-Bar> to continue"
check "split at H" " 4 parts written to D:\\, 273 data records in all:" "$(trimmed 3)"
keys Space
wait_for "Choice:"
rm "$WORK"/books/COAST0?.IND

# A part that would be the input: ABCDEF01.IND is the name of its own first part.
cp "$ROOT/examples/COAST.IND" "$WORK/books/ABCDEF01.IND"
keys 1
sleep 0.2
keys 0
wait_for "from which you wish to read the sorted file."
keys Enter
wait_for "Enter the filename of the file to be split."
keys Escape ABCDEF01 Enter
wait_for "on which you wish to write the parts."
keys Enter  # D:\, the input's directory
wait_for "Output file cannot have same name as input file."
keys Space
wait_for "from which you wish to read the sorted file."
keys F10
wait_for "Choice:"
check "the input untouched" "same" \
  "$(cmp -s "$WORK/books/ABCDEF01.IND" "$ROOT/examples/COAST.IND" && echo same || echo different)"
rm "$WORK/books/ABCDEF01.IND"

# An unsorted file: the refusal of option 9, then the option from its first screen.
keys 1
sleep 0.2
keys 0
wait_for "from which you wish to read the sorted file."
keys Enter
wait_for "Enter the filename of the file to be split."
keys Escape DRAFT Enter
wait_for "on which you wish to write the parts."
keys Enter
wait_for "it will be overwritten!"
keys Enter
wait_for "File is empty or unsorted."
check "refusal" "║ File is empty or unsorted.  It cannot be formatted." "$(row 22 | sed 's/ *║$//; s/ *$//')"
keys Space
wait_for "from which you wish to read the sorted file."
check "started again" " This Option will split a sorted SCRIVO file into parts, each a sorted file" "$(trimmed 3)"
keys F10
wait_for "Choice:"
keys 7
sleep 0.3

# The parts merged back two at a time give the sample's records; each is a sorted index file.
acc="$WORK/parts/COAST01.IND"
for n in 2 3 4 5 6; do
  "$BIN" merge "$acc" "$WORK/parts/COAST0$n.IND" "$WORK/M$n.IND" --quiet
  acc="$WORK/M$n.IND"
done
check "merged back" "same" \
  "$(cmp -s <(tail -n +13 "$acc") <(tail -n +13 "$ROOT/examples/COAST.IND") && echo same || echo different)"
ok=0
for part in "$WORK"/parts/COAST0?.IND; do
  "$BIN" format "$part" "$WORK/PART.PRT" --quiet && ok=$((ok + 1))
done
check "each part formats" 6 "$ok"
# The command cuts the same records into the same parts.
mkdir "$WORK/batch"
"$BIN" split "$WORK/books/COAST.IND" "$WORK/batch" --letters HP --quiet
same=0
for n in 1 2 3 4 5 6; do
  cmp -s <(tail -n +13 "$WORK/parts/COAST0$n.IND") <(tail -n +13 "$WORK/batch/COAST0$n.IND") &&
    same=$((same + 1))
done
check "the command's parts" 6 "$same"
keys exit Enter  # the shell ends before the work directory goes
sleep 0.5
finish
