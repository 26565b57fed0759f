#!/usr/bin/env bash
# The layer check: every include of a source file reaches only folders its library builds on.
#
#   scripts/check_layers.sh LAYERS.TXT ROOT
#
# LAYERS.TXT is written by the build (src/CMakeLists.txt): one line a library,
# "folder library kind dependency...". A file in src/F may include the headers of F and of the
# folders F's library links, directly or through others. A test in tests/F is held to the same
# rule when F is a data or screen folder (data tests see no screen, screen tests no dialog); tests
# of the program layer may drive the whole program. A test header is checked for what it brings
# in. The dependencies themselves must not form a cycle. Prints each violation, naming the file,
# and exits 1 when there is one.
set -euo pipefail

layers=${1:?usage: check_layers.sh LAYERS.TXT ROOT}
root=${2:?usage: check_layers.sh LAYERS.TXT ROOT}

declare -A folder_of kind_of deps_of
while read -r folder lib kind rest; do
  [ -n "${folder:-}" ] || continue
  folder_of[$lib]=$folder
  kind_of[$folder]=$kind
  deps_of[$folder]=${rest:-}
done <"$layers"

bad=0
fail() {
  echo "layers: $*"
  bad=1
}

# closure[F]: F and every folder it builds on, as " a b c ".
declare -A closure state
visit() {
  local f=$1 lib d
  case ${state[$f]:-} in
    done) return ;;
    open)
      fail "the libraries of $f and the folders it builds on form a cycle"
      return
      ;;
  esac
  state[$f]=open
  local set=" $f "
  for lib in ${deps_of[$f]}; do
    d=${folder_of[$lib]:-}
    [ -n "$d" ] || continue # an outside library
    visit "$d"
    set+="${closure[$d]:-} "
  done
  closure[$f]=$set
  state[$f]=done
}
for f in "${!kind_of[@]}"; do visit "$f"; done

# The folder (relative to src/) of a header an include names, empty when src/ has no such file.
src_folder() {
  local path=$1
  [ -f "$root/src/$path" ] || return 0
  dirname "$path"
}

# check FILE OWNER ALLOWED: every include of FILE (and of the test headers it includes) reaches a
# folder in ALLOWED (" a b c ", or "*" for any); OWNER names the folder in messages.
declare -A seen
check() {
  local file=$1 owner=$2 allowed=$3 inc target dir
  dir=$(dirname "$file")
  while IFS= read -r inc; do
    target=$(src_folder "$inc")
    if [ -n "$target" ]; then
      if [ "$allowed" != "*" ] && [[ $allowed != *" $target "* ]]; then
        fail "${file#"$root"/} includes \"$inc\": $owner does not build on $target"
      fi
      continue
    fi
    local header=""
    if [ -f "$dir/$inc" ]; then
      header="$dir/$inc"
    elif [ -f "$root/tests/$inc" ]; then
      header="$root/tests/$inc"
    fi
    if [ -z "$header" ]; then
      [[ $file == "$root/src/"* ]] && fail "${file#"$root"/} includes \"$inc\", which is not under src/"
      continue
    fi
    local key="$header|$allowed"
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    check "$header" "$owner" "$allowed"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
}

# Source folders.
while IFS= read -r file; do
  folder=$(dirname "${file#"$root"/src/}")
  if [ -z "${kind_of[$folder]:-}" ]; then
    fail "${file#"$root"/} is in src/$folder, which is no library of the build"
    continue
  fi
  check "$file" "$folder" "${closure[$folder]}"
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# Test folders that mirror a source folder.
while IFS= read -r file; do
  rel=$(dirname "${file#"$root"/tests/}")
  folder=$rel
  while [ -n "$folder" ] && [ "$folder" != "." ] && [ -z "${kind_of[$folder]:-}" ]; do
    folder=$(dirname "$folder")
  done
  [ -n "${kind_of[$folder]:-}" ] || continue # support, e2e
  case ${kind_of[$folder]} in
    data | screen) allowed=${closure[$folder]} ;;
    *) allowed="*" ;;
  esac
  check "$file" "tests/$folder" "$allowed"
done < <(find "$root/tests" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$bad" -ne 0 ]; then
  echo "layers: an include runs up a layer (see CONTRIBUTING.md, \"The layers\")"
  exit 1
fi
echo "layers: every include stays within the folders its library builds on"
