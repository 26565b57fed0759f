#!/usr/bin/env bash
# Rebuilds examples/COAST.IND with examples/make_sample.cpp, against the index-file library of a
# build directory (default: build, as `make run` makes it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target vx_indexfile >/dev/null
tool=$(mktemp)
trap 'rm -f "$tool"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -Wall -Wextra -I "$root/src" "$here/make_sample.cpp" \
  "$build/src/indexfile/libvx_indexfile.a" "$build/src/files/libvx_files.a" -o "$tool"
"$tool" "$here/COAST.IND"
