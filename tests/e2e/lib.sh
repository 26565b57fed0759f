# Shared helpers for the end-to-end runs: a private tmux server with one 80 x 25 window.
# shellcheck shell=bash
set -euo pipefail

BIN=${1:?usage: script PATH-TO-vellumax}
SOCK="vx-e2e-$$-$RANDOM"
T() { tmux -L "$SOCK" "$@"; }
cleanup() { T kill-server 2>/dev/null || true; [ -n "${WORK:-}" ] && rm -rf "$WORK"; }
trap cleanup EXIT
WORK=$(mktemp -d)
failures=0

# Starts a shell in an 80 x 25 window, in directory $1 (default: the work directory).
start_shell() {
  T new-session -d -s e2e -x 80 -y 25 -c "${1:-$WORK}" "env -i PATH=/usr/bin:/bin HOME=$WORK HISTFILE=/dev/null TERM=screen bash --norc --noprofile"
  T set-option -g status off >/dev/null
  sleep 0.3
}
screen_text() { T capture-pane -p -t e2e; }
screen_escapes() { T capture-pane -p -e -t e2e; }
row() { screen_text | sed -n "${1}p"; }
keys() { T send-keys -t e2e "$@"; }
# Waits up to 10 s until the screen contains the fixed text $1.
wait_for() {
  for _ in $(seq 100); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"
  screen_text
  return 1
}
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    echo "  expected: [$2]"
    echo "  actual:   [$3]"
    failures=$((failures + 1))
  fi
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
}
