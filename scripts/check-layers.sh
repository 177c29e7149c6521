#!/usr/bin/env bash
# The folders of src/ include one way. Each line of LAYERS names a folder and
# the folders it may include; a folder may only name folders of the lines
# above it, so the order can never close a circle. The check fails on an
# include outside its folder's line, on a line that names a folder further
# down, and on a folder of src/ that has no line (a new folder takes its place
# here first). docs/design.md draws the same order.
#
#   scripts/check-layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}

LAYERS='
text:
platform:    text
listformat:  text platform
screen:      text
tty:         text screen
app:         text platform listformat screen
wordlists:   text platform listformat screen app
editor:      text platform listformat screen app wordlists
testing:     text platform listformat screen app wordlists editor
printing:    text platform listformat screen app wordlists
results:     text platform listformat screen app printing
interchange: text platform listformat
history:     text platform listformat interchange
shell:       text platform listformat screen tty app wordlists editor testing printing results interchange history
'

declare -A allowed=()
declare -a order=()
failures=0
fail() {
  echo "check-layers: $*" >&2
  failures=$((failures + 1))
}

while read -r folder uses; do
  [ -n "$folder" ] || continue
  folder=${folder%:}
  for used in $uses; do
    [ -n "${allowed[$used]+set}" ] || fail "$folder may include $used, which is not a folder above it"
  done
  allowed[$folder]=" $uses "
  order+=("$folder")
done <<<"$LAYERS"

for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [ -n "${allowed[$folder]+set}" ] || fail "src/$folder has no place in the order of the folders"
done

while IFS= read -r line; do
  file=${line%%:*}
  included=${line#*#include \"}
  included=${included%%/*}
  folder=${file#"$src"/}
  folder=${folder%%/*}
  [ "$included" != "$folder" ] || continue
  [ -d "$src/$included" ] || continue
  [ -n "${allowed[$folder]+set}" ] || continue
  case "${allowed[$folder]}" in
    *" $included "*) ;;
    *) fail "${file#"$src"/} includes $included/, which $folder/ may not include" ;;
  esac
done < <(grep -rH -E '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' "$src")

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures finding(s); the order of the folders is in $0" >&2
  exit 1
fi
echo "check-layers: ${#order[@]} folders include one way"
