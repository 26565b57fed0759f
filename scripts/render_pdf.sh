#!/usr/bin/env bash
# Turns a styled file into the PDF that a publisher's application makes of it: an HTML page as
# headless Chromium prints it, any other file (DOCX, RTF, ODT) as LibreOffice Writer converts it,
# each with a profile of its own in a temporary directory, so that runs side by side share nothing.
# With PNG_PREFIX, the pages are also drawn as PREFIX-1.png, PREFIX-2.png, ... (pdftoppm, 80 dpi).
#
#   scripts/render_pdf.sh IN OUT.pdf [PNG_PREFIX]
#
# Exit status: 0 done, 1 the conversion failed, 3 the application it needs is not installed.
set -euo pipefail
in=${1:?usage: render_pdf.sh IN OUT.pdf [PNG_PREFIX]}
out=${2:?usage: render_pdf.sh IN OUT.pdf [PNG_PREFIX]}
png=${3:-}
in=$(realpath "$in")
out=$(realpath -m "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case "${in,,}" in
  *.html | *.htm)
    command -v chromium >/dev/null || { echo "render_pdf.sh: chromium is not installed" >&2; exit 3; }
    browser=(chromium --headless --disable-gpu --disable-quic --no-first-run
             --disable-background-networking --disable-component-update --disable-sync
             --user-data-dir="$work/profile")
    # Chromium refuses to run as root inside its sandbox.
    [ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)
    "${browser[@]}" --no-pdf-header-footer --print-to-pdf="$out" "file://$in" \
      >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
    ;;
  *)
    command -v soffice >/dev/null || { echo "render_pdf.sh: soffice is not installed" >&2; exit 3; }
    soffice -env:UserInstallation="file://$work/profile" --headless --convert-to pdf \
      --outdir "$work/pdf" "$in" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
    made=("$work"/pdf/*.pdf)
    [ -f "${made[0]}" ] || { cat "$work/log" >&2; exit 1; }
    mv "${made[0]}" "$out"
    ;;
esac
[ -s "$out" ] || { echo "render_pdf.sh: no PDF was made of $in" >&2; exit 1; }
if [ -n "$png" ]; then
  pdftoppm -png -r 80 "$out" "$png"
fi
