#!/usr/bin/env bash
# Makes the screenshots at the top of README.md from a real run of the program: a private tmux
# server runs it in an 80 x 25 window, keys drive it to each screen, and each screen, captured
# with its colours, is drawn by scripts/draw_screen.py into doc/screen-NAME.png. Run it again
# when a screen changes: the same screens give the same PNG files byte for byte.
#
#   scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

# The colour preset (black on light grey, highlights white on blue) shows the screens as the
# colour monitor does; the word on the command line chooses it without the monitor question.
COLOURS=RGB
PYTHON=/usr/bin/python3

# What the pictures need besides the build.
pkgs=(tmux python3 python3-pil fonts-dejavu-core)
scripts/deps.sh "${pkgs[@]}"

make --no-print-directory build
BIN=$ROOT/build/vellumax

SOCK="vx-shots-$$-$RANDOM"
T() { tmux -u -L "$SOCK" "$@"; }
WORK=$(mktemp -d)
cleanup() { T kill-server 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT
screen_text() { T capture-pane -p -t shot; }

# Starts the program afresh in an 80 x 25 window, in the repository (so C:\EXAMPLES\ is
# examples/), with D: an empty directory of its own for what it writes. A 256-colour terminal
# description lets it show all sixteen PC colours as they are.
start() {
  rm -rf "$WORK/d" && mkdir "$WORK/d"
  T new-session -d -s shot -x 80 -y 25 -c "$ROOT" \
    "env -i PATH=/usr/bin:/bin HOME=$WORK TERM=screen-256color $BIN --drive D=$WORK/d $COLOURS" \
    \; set-option -g status off \; set-option -g remain-on-exit on
  local size
  size=$(T display-message -p -t shot '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || { echo "the window is $size, not 80x25"; exit 1; }
}
stop() { T kill-server 2>/dev/null || true; }

# Waits until the screen has not changed for half a second, so the program is waiting for a key.
settle() {
  local before now same=0
  before=$(T capture-pane -p -e -N -t shot)
  for _ in $(seq 100); do
    sleep 0.1
    now=$(T capture-pane -p -e -N -t shot)
    if [ "$now" = "$before" ]; then
      same=$((same + 1))
      [ "$same" -ge 5 ] && return 0
    else
      same=0
      before=$now
    fi
  done
  echo "the screen does not settle"
  return 1
}

# Waits up to 10 s until the screen shows the fixed text $1, then until it settles.
wait_for() {
  for _ in $(seq 100); do
    if screen_text | grep -qF -- "$1"; then
      settle
      return 0
    fi
    sleep 0.1
  done
  echo "timed out waiting for: $1"
  screen_text
  exit 1
}

# picture NAME KEY...: starts the program, sends the keys in turn and draws the screen it ends on
# into doc/screen-NAME.png. A key is a tmux key name (Enter, Escape, F10, NPage ...) or text to
# type; "@TEXT" waits until the screen shows TEXT. Put a wait before each key, since the program
# drops keys typed before it asks for them.
picture() {
  local name=$1 key
  shift
  start
  for key in "$@"; do
    case $key in
      @*) wait_for "${key#@}" ;;
      *) T send-keys -t shot "$key" ;;
    esac
  done
  settle
  T capture-pane -p -e -N -t shot >"$WORK/$name.txt"
  stop
  "$PYTHON" scripts/draw_screen.py "$WORK/$name.txt" "doc/screen-$name.png"
  echo "doc/screen-$name.png"
}

# The keys from the start to option 9's settings question on examples/COAST.IND, writing to D:.
to_settings=(@Choice: 9
  '@from which you wish to read' 'C:\EXAMPLES' Enter
  '@Enter the filename of the sorted' COAST Enter
  '@on which you wish to write' Escape "D:\\" Enter
  '@Enter a NEW filename' Enter
  '@Press <Enter> to proceed' Enter
  '@current settings highlighted below?')

# ---- The pictures ------------------------------------------------------------------------------

# The main menu.
picture menu @Choice:

# Option 9's question with the current settings, then the settings edited one by one: the first
# two kept, and the line turnover asked with the examples box.
picture settings "${to_settings[@]}"
picture settings-edit "${to_settings[@]}" N '@(F/N):' Enter '@(0 or 30-72):' Enter \
  '@line turnover'

# ---- Option 10's summary -----------------------------------------------------------------------
# The sample index split at the letters H and P into D:, names and subjects alike: the table of
# the six parts.
picture split @Choice: 1 '@Choice: 1' 0 \
  '@from which you wish to read the sorted file.' 'C:\EXAMPLES' Enter \
  '@Enter the filename of the file to be split.' COAST Enter \
  '@on which you wish to write the parts.' Escape "D:\\" Enter \
  '@Press <Enter> to proceed' Enter \
  '@(N/I):' I '@Letters that start new parts' HP Enter \
  '@Press <Space-Bar> to continue'
