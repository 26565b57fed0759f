#!/usr/bin/env bash
# Checks the user's documentation of a tree: every link of README.md, CONTRIBUTING.md and
# doc/*.md that is a relative path names a file of the tree (pictures included), every #anchor
# names a heading of the file it points into (as GitHub makes anchors of headings), and groff
# reads each manual page doc/*.1 without a warning. Prints each fault with its file and fails.
# Usage: scripts/check_docs.sh [ROOT]   (default: the tree this script is in)
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

# The text a reader sees as prose: no indented code blocks, no code spans.
prose() { grep -v '^    ' "$1" | sed 's/`[^`]*`//g'; }

# The anchors GitHub gives the headings of a file: small letters, punctuation dropped, blanks
# made hyphens.
anchors() {
  grep -v '^    ' "$1" | sed -n 's/^#\{1,6\}[[:space:]]\{1,\}//p' |
    tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

shopt -s nullglob
for md in "$root/README.md" "$root/CONTRIBUTING.md" "$root"/doc/*.md; do
  [ -f "$md" ] || continue
  dir=$(dirname "$md")
  name=${md#"$root"/}
  while IFS= read -r target; do
    case $target in http://* | https://* | mailto:*) continue ;; esac
    file=${target%%#*}
    anchor=
    [ "$file" != "$target" ] && anchor=${target#*#}
    path=$md
    if [ -n "$file" ]; then
      path=$dir/$file
      if [ ! -e "$path" ]; then
        fault "$name: the link $target names no file"
        continue
      fi
    fi
    if [ -n "$anchor" ] && ! anchors "$path" | grep -qxF -- "$anchor"; then
      fault "$name: the link $target names no heading"
    fi
  done < <(prose "$md" | grep -o '\]([^) ]*)' | sed 's/^](//; s/)$//')
done

for page in "$root"/doc/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fault "${page#"$root"/}: groff warns: $warnings"
done

[ "$faults" -eq 0 ] || exit 1
echo "the links and the manual pages are sound"
