#!/usr/bin/env bash
# The folders of src/ are layers: each uses only the folders below it. The
# order is the table of src/CMakeLists.txt, one vocamira_folder(...) line per
# folder: the folder, the folders right below it that it uses (it may use
# everything those use), then LIBRARIES and the outside libraries. The build
# gives each folder the headers of its own layers alone; this script checks
# the table and what the build cannot see:
#
#   scripts/check-layers.sh SRC_DIR
#     the table: a folder names only folders of the lines above it, and every
#     folder of src/ has a line; the includes, quoted or in angle brackets:
#     none names a folder outside the includer's layers, none climbs out of
#     its folder with "..".
#   scripts/check-layers.sh SRC_DIR LIB_DIR
#     and the calls: no folder's library (LIB_DIR/libvocamira_FOLDER.a) needs
#     a symbol that the library of a folder outside its layers defines, so no
#     folder calls a function of a folder above it, nor takes its address.
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
libs=${2:-}

declare -A below=()  # folder -> " every folder below it that it may use "
declare -a order=()
failures=0
fail() {
  echo "check-layers: $*" >&2
  failures=$((failures + 1))
}

while read -r folder uses; do
  closure=" "
  for used in $uses; do
    [ "$used" != LIBRARIES ] || break
    if [ -z "${below[$used]+set}" ]; then
      fail "$folder uses $used, which has no line above it"
      continue
    fi
    closure+="$used ${below[$used]# }"
  done
  below[$folder]=" $(tr ' ' '\n' <<<"$closure" | sort -u | tr '\n' ' ')"
  order+=("$folder")
done < <(sed -n -E 's/^vocamira_folder\(([^)]*)\).*/\1/p' "$src/CMakeLists.txt")

for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [ -n "${below[$folder]+set}" ] || fail "src/$folder has no line in $src/CMakeLists.txt"
done

may_use() {  # FOLDER USED
  [ "$1" = "$2" ] || [[ "${below[$1]}" == *" $2 "* ]]
}

while IFS= read -r line; do
  file=${line%%:*}
  included=${line##*[<\"]}
  folder=${file#"$src"/}
  folder=${folder%%/*}
  [ -n "${below[$folder]+set}" ] || continue
  if [[ "$included" == *..* ]]; then
    fail "${file#"$src"/} includes $included, out of its folder"
    continue
  fi
  top=${included%%/*}
  [ "$top" != "$included" ] || continue
  [ -d "$src/$top" ] || continue
  may_use "$folder" "$top" || fail "${file#"$src"/} includes $included, above $folder/"
done < <(grep -rHo -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*' --include='*.h' \
  --include='*.cpp' "$src")

if [ -n "$libs" ]; then
  # The strong definitions of each folder's library, and what it needs.
  declare -A defined_by=()
  for folder in "${order[@]}"; do
    while read -r symbol; do
      defined_by[$symbol]+="$folder "
    done < <(nm --defined-only "$libs/libvocamira_$folder.a" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ {print $3}')
  done
  for folder in "${order[@]}"; do
    while read -r symbol; do
      owners=${defined_by[$symbol]:-}
      [ -n "$owners" ] || continue
      ok=false
      for owner in $owners; do
        ! may_use "$folder" "$owner" || ok=true
      done
      $ok || fail "$folder/ needs $(c++filt "$symbol"), defined above it in $owners"
    done < <(nm --undefined-only "$libs/libvocamira_$folder.a" | awk 'NF == 2 {print $2}' | sort -u)
  done
fi

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures finding(s); the order of the folders is in $src/CMakeLists.txt" >&2
  exit 1
fi
echo "check-layers: ${#order[@]} folders include${libs:+ and call} one way"
