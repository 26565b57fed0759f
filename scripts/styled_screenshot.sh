#!/usr/bin/env bash
# Makes the pictures of a styled file in README.md: the HTML that `vellumax format --to html
# --letter-headings` writes of examples/COAST.IND, as headless Chromium shows it in an 800 x 1000
# window (doc/styled-browser.png) and as it prints it, the page that holds the first entry in
# italics (doc/styled-print.png, through pdftoppm). Run it again when the HTML writer changes.
#
#   scripts/styled_screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

# What the pictures need besides the build.
pkgs=(chromium fonts-dejavu-core poppler-utils)
scripts/deps.sh "${pkgs[@]}"

make --no-print-directory build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$ROOT/build/vellumax" format examples/COAST.IND "$work/COAST.html" --letter-headings --quiet

# Chromium refuses to run as root inside its sandbox.
browser=(chromium --headless --disable-gpu --no-first-run --disable-background-networking
         --disable-component-update --disable-sync --hide-scrollbars
         --user-data-dir="$work/profile")
[ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)

"${browser[@]}" --window-size=800,1000 --screenshot="$ROOT/doc/styled-browser.png" \
  "file://$work/COAST.html" 2>/dev/null
"${browser[@]}" --no-pdf-header-footer --print-to-pdf="$work/COAST.pdf" \
  "file://$work/COAST.html" 2>/dev/null

pages=$(pdfinfo "$work/COAST.pdf" | awk '/^Pages:/ {print $2}')
page=1
while [ "$page" -le "$pages" ]; do
  pdftotext -f "$page" -l "$page" "$work/COAST.pdf" - | grep -q 'Lady of the Isles' && break
  page=$((page + 1))
done
pdftoppm -png -r 80 -f "$page" -l "$page" -singlefile "$work/COAST.pdf" "$work/page"
cp "$work/page.png" "$ROOT/doc/styled-print.png"
echo "doc/styled-browser.png, doc/styled-print.png (page $page of $pages)"
