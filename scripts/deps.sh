#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present (pandoc reads the
# styled files back in the tests; pdflatex and lualatex compile the LaTeX output, and makeidx
# and imakeidx (texlive-latex-extra) read the index the program makes for a document;
# LibreOffice opens the DOCX and the RTF and Chromium prints the HTML, each to a PDF that
# poppler-utils reads page by page; where one of them is not installed, its test is skipped;
# groff-base reads the manual page for warnings).
# As root it installs what is missing; otherwise it prints the one line to run.
# Usage: scripts/deps.sh [--build-only | PACKAGE ...]   (packages named: those instead)
set -euo pipefail
pkgs=(cmake make g++ pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
      libcups2-dev libzip-dev libzip4 zlib1g-dev clang clang-format tmux cups cups-client
      printer-driver-cups-pdf poppler-utils pandoc texlive-latex-base texlive-luatex
      texlive-latex-extra libreoffice-writer-nogui chromium fonts-liberation fonts-dejavu-core
      groff-base)
if [ "${1:-}" = "--build-only" ]; then
  pkgs=(cmake make g++ pkg-config libncurses-dev libgtest-dev libgmock-dev libcups2-dev
        libzip-dev libzip4 zlib1g-dev)
elif [ $# -gt 0 ]; then
  pkgs=("$@")
fi
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
