# Shared helpers of the checks of the project's own scripts: a work tree of their own, files made
# in it line by line, and what the script under test must answer on it.
# shellcheck shell=bash
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mk() {  # mk PATH LINE...
  mkdir -p "$(dirname "$work/$1")"
  local path=$1
  shift
  printf '%s\n' "$@" >"$work/$path"
}
# Runs the script under test, the command in the array `run` that the caller sets, and fails
# the check unless it ends with STATUS and prints a line holding PATTERN.
expect() {  # expect DESCRIPTION STATUS PATTERN
  local out status
  out=$("${run[@]}" 2>&1)
  status=$?
  if [ "$status" -ne "$2" ] || ! grep -qF -- "$3" <<<"$out"; then
    echo "FAIL: $1 (status $status)"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
  echo "all checks passed"
}
