#!/usr/bin/env bash
# Installs the program (stripped) from a build folder, or removes what an
# install put there.
#
#   scripts/install.sh install BUILD_DIR PREFIX RECORD   (honours DESTDIR)
#   scripts/install.sh uninstall RECORD
#
# RECORD lists every installed file, one per line, DESTDIR included. CMake's
# own install_manifest.txt is not used for this: packaging with cpack rewrites
# it with the paths of its staging folder, and an uninstall after `make deb`
# would then miss the real files.
set -euo pipefail

install_files() {
  local build=$1 prefix=$2 record=$3 log
  log=$(mktemp)
  if ! cmake --install "$build" --prefix "$prefix" --strip | tee "$log"; then
    rm -f "$log"
    exit 1
  fi
  # CMake names every file it installs (and every folder of an installed
  # directory tree); only the files go into the record.
  sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$log" | while IFS= read -r path; do
    [ -d "$path" ] || printf '%s\n' "$path"
  done >"$record.new"
  rm -f "$log"
  mv "$record.new" "$record"
}

uninstall_files() {
  local record=$1 path dir
  if [ ! -f "$record" ]; then
    echo "Nothing to uninstall: $record is missing (no install from this build folder)." >&2
    exit 1
  fi
  while IFS= read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then
      rm -f -- "$path"
      echo "Removed $path"
    fi
  done <"$record"
  # The program's own folders go too once they are empty; shared ones
  # (bin, libexec, share/man/man1, share/doc) stay.
  while IFS= read -r path; do
    dir=$(dirname -- "$path")
    while [[ "$dir" == */share/vocamira || "$dir" == */share/vocamira/* ||
      "$dir" == */share/doc/vocamira || "$dir" == */libexec/vocamira ]]; do
      rmdir -- "$dir" 2>/dev/null || break
      dir=$(dirname -- "$dir")
    done
  done <"$record"
  rm -f -- "$record"
}

case "${1:-}" in
  install) [ $# -eq 4 ] || { echo "usage: $0 install BUILD_DIR PREFIX RECORD" >&2; exit 2; }
           install_files "$2" "$3" "$4" ;;
  uninstall) [ $# -eq 2 ] || { echo "usage: $0 uninstall RECORD" >&2; exit 2; }
             uninstall_files "$2" ;;
  *) echo "usage: $0 install BUILD_DIR PREFIX RECORD | uninstall RECORD" >&2; exit 2 ;;
esac
