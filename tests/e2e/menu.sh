#!/usr/bin/env bash
# The main menu in a real terminal: the texts, the notice, the toggle, the exit, the question.
source "$(dirname "$0")/lib.sh"

start_shell
keys "$BIN WHITE" Enter
wait_for "Choice:"
check "title bar" "═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════" "$(row 1)"
check "row 3" "                                SCRIVO - Part II" "$(row 3 | sed 's/ *$//')"
check "row 5" "            Choose one of the following:" "$(row 5 | sed 's/ *$//')"
check "row 7" "                     0 = Black on white" "$(row 7 | sed 's/ *$//')"
check "row 8" "                     7 = Exit to DOS" "$(row 8 | sed 's/ *$//')"
check "row 9" "                     8 = Merge two sorted .IND files" "$(row 9 | sed 's/ *$//')"
check "row 10" "                     9 = Format an oversized .IND file for printing" "$(row 10 | sed 's/ *$//')"
check "row 11" "                    10 = Split an oversized .IND file" "$(row 11 | sed 's/ *$//')"
check "row 12" "                    11 = Convert old .IND file to current format" "$(row 12 | sed 's/ *$//')"
check "row 14" "            Choice:" "$(row 14 | sed 's/ *$//')"

keys 5
wait_for "Invalid response."
check "notice between its markers" "                   ▌ Invalid response.  Choose 0 or 7 - 11 ▐" "$(row 16 | sed 's/ *$//')"

keys 0
wait_for "White on black"
# Black on white: the title bar is white (37) on black (40), and from row 2 on everything is
# black (30) on white (47) with no other change of colours down to row 24.
esc=$(screen_escapes)
case "$(sed -n 1p <<<"$esc")" in
  $'\e[37m\e[40m'*|$'\e[37;40m'*) check "title bar white on black" yes yes ;;
  *) check "title bar white on black" "white-on-black escapes" "$(sed -n 1p <<<"$esc" | cut -c1-20 | od -c | head -2)" ;;
esac
case "$(sed -n 2p <<<"$esc")" in
  $'\e[30m\e[47m'*|$'\e[30;47m'*) check "menu black on white" yes yes ;;
  *) check "menu black on white" "black-on-white escapes" "$(sed -n 2p <<<"$esc" | od -c | head -2)" ;;
esac
check "no other colour change on rows 3-24" 0 "$(sed -n 3,24p <<<"$esc" | grep -c $'\e\\[' || true)"

# Keys that reach the terminal together: Esc and Ins in one burst are both taken (Esc empties the
# field, Ins switches to overwrite, so X replaces A). Alt+0 is F10 and leaves for the menu.
keys 1 1
wait_for "Enter the drive"
keys Escape IC
keys A B Home X
sleep 0.5
case "$(row 10)" in
  "►XB■"*) check "Esc then Ins in one burst" yes yes ;;
  *) check "Esc then Ins in one burst" "►XB■..." "$(row 10)" ;;
esac
# In overwrite mode the terminal shows its cursor, also where the "very visible" capability
# alone does not undo a hidden cursor (TERM=screen).
check "cursor shown in overwrite mode" "1" "$(T display -p -t e2e '#{cursor_flag}')"
# Ctrl+Right and Ctrl+Left jump to the end and the start, also where the terminal description
# does not name these keys (TERM=screen), and a key the program does not know (Ctrl+Up) does
# nothing: X B, then Y appended, then Z over the X.
keys C-Right C-Up Y C-Left Z
sleep 0.5
case "$(row 10)" in
  "►ZBY■"*) check "Ctrl+Right, Ctrl+Up and Ctrl+Left" yes yes ;;
  *) check "Ctrl+Right, Ctrl+Up and Ctrl+Left" "►ZBY■..." "$(row 10)" ;;
esac
# Backspace (the terminal sends 127) erases the Z left of the cursor; Alt+8 is F8 and opens the help window, which
# F10 closes.
keys BSpace
sleep 0.5
case "$(row 10)" in
  "►BY■"*) check "Backspace" yes yes ;;
  *) check "Backspace" "►BY■..." "$(row 10)" ;;
esac
keys M-8
wait_for "Erase this Help Window"
keys F10
sleep 0.5
check "F10 closes the help window" "0" "$(screen_text | grep -c 'Erase this Help Window' || true)"
# Keys typed while the window is too small for the screen are dropped, not typed into the field
# behind the notice.
T resize-window -t e2e -x 60 -y 20
wait_for "Please enlarge this window."
keys Q Q
sleep 0.5
T resize-window -t e2e -x 80 -y 25
wait_for "►BY■"
case "$(row 10)" in
  "►BY■"*) check "keys dropped while the window is too small" yes yes ;;
  *) check "keys dropped while the window is too small" "►BY■..." "$(row 10)" ;;
esac
keys M-0
wait_for "Choice:"
check "Alt+0 leaves the field for the menu" "            Choice:" "$(row 14 | sed 's/ *$//')"

keys 7
sleep 0.5
keys "echo usable-\$((6*7))" Enter
wait_for "usable-42"
check "screen cleared, program ended" "0" "$(screen_text | grep -c 'VELLUMAX' || true)"
keys "stty -a | tr ' ' '\\n' | grep -c -x -e echo -e icanon -e isig" Enter
sleep 0.5
check "terminal back with echo, icanon and isig" "3" "$(screen_text | grep -x '[0-9][0-9]*' | tail -n 1)"

T kill-session -t e2e
start_shell
keys "$BIN" Enter
wait_for "This is a (choose one):"
check "question row 10" "                   This is a (choose one):" "$(row 10 | sed 's/ *$//')"
check "question row 11" "                        F = Full-color monitor" "$(row 11 | sed 's/ *$//')"
check "question row 12" "                        M = Monochrome monitor" "$(row 12 | sed 's/ *$//')"
keys f
wait_for "Choice:"
check "colour menu has no toggle" "" "$(row 7 | sed 's/ *$//')"
check "colour menu row 8" "                     7 = Exit to DOS" "$(row 8 | sed 's/ *$//')"
keys 7
sleep 0.3

# SIGTERM, SIGHUP and SIGINT while the program waits for a key (at the menu, in a field) give
# the terminal back in its normal state and end the program by the signal, as the shell reports.
T kill-session -t e2e
for run in "TERM menu 143" "HUP field 129" "INT menu 130"; do
  read -r sig where status <<<"$run"
  start_shell
  keys "$BIN WHITE" Enter
  wait_for "Choice:"
  if [ "$where" = field ]; then
    keys 8
    wait_for "from which you wish to read the 1st sorted file."
  fi
  pid=$(pgrep -P "$(T display -p -t e2e '#{pane_pid}')")
  kill -"$sig" "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  check "SIG$sig in the $where ends the program" "ended" "$(kill -0 "$pid" 2>/dev/null || echo ended)"
  keys "echo status-\$?" Enter
  wait_for "status-1"
  check "SIG$sig in the $where: exit status" "status-$status" "$(screen_text | grep -x 'status-[0-9]*')"
  check "SIG$sig in the $where: screen given back" "0" "$(screen_text | grep -c 'VELLUMAX\|Choice:\|►' || true)"
  check "SIG$sig in the $where: cursor shown" "1" "$(T display -p -t e2e '#{cursor_flag}')"
  keys "stty -a | tr ' ' '\\n' | grep -c -x -e echo -e icanon -e isig" Enter
  sleep 0.5
  check "SIG$sig in the $where: echo, icanon and isig" "3" "$(screen_text | grep -x '[0-9][0-9]*' | tail -n 1)"
  T kill-session -t e2e
done
finish
