#!/usr/bin/env bash
# Makes the pictures of the sample index under the Chicago house style in README.md, from real
# renderings: the DOCX that `vellumax format --house chicago --letter-headings` writes of
# examples/COAST.IND as LibreOffice Writer prints it to PDF (doc/chicago-libreoffice.png), and the
# HTML as headless Chromium prints it (doc/chicago-chromium.png); each the page that holds the
# entry "education", whose See also stands after its subheadings. Run it again when a writer
# changes.
#
#   scripts/publisher_pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

# What the pictures need besides the build.
scripts/deps.sh libreoffice-writer-nogui chromium fonts-liberation fonts-dejavu-core poppler-utils

make --no-print-directory build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The page of a PDF whose text holds a line that is exactly $2.
page_with() {
  local pdf=$1 line=$2 pages page
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  for page in $(seq "$pages"); do
    if pdftotext -layout -f "$page" -l "$page" "$pdf" - | grep -Eq "(^|  )$line( |$)"; then
      echo "$page"
      return
    fi
  done
  echo "publisher_pictures.sh: no page of $pdf shows $line" >&2
  exit 1
}

for kind in docx html; do
  "$ROOT/build/vellumax" format examples/COAST.IND "$work/COAST.$kind" --house chicago \
    --letter-headings --quiet
  scripts/render_pdf.sh "$work/COAST.$kind" "$work/COAST-$kind.pdf"
  page=$(page_with "$work/COAST-$kind.pdf" education)
  [ "$kind" = docx ] && name=chicago-libreoffice || name=chicago-chromium
  pdftoppm -png -r 80 -f "$page" -l "$page" -singlefile "$work/COAST-$kind.pdf" "$work/$name"
  cp "$work/$name.png" "$ROOT/doc/$name.png"
  echo "doc/$name.png (page $page)"
done
