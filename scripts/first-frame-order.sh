#!/usr/bin/env bash
# Writes the order of the trainer's code for its first frame: the linker
# script src/shell/first_frame.ld, which puts every function the trainer runs
# from its start to the title screen and on to its end after Esc into one
# output section at the front of its code. The kernel maps a program's pages
# 64 KB at a time around each one it first runs, so code for the first frame
# spread over the whole binary brings all of it into memory; laid out
# together it brings only itself. The program works with any order: a
# function missing from the list (one added since) only lies elsewhere, which
# the bench's figure of the binary's pages at the title shows.
#
#   scripts/first-frame-order.sh TRAINER [OUTPUT]
#
# TRAINER: bin/vocamira of a build made with -ffunction-sections (every
# build is); the names are taken from callgrind (valgrind) in tmux, 80x25,
# with the sample lists.
set -euo pipefail
repo=$(realpath "$(dirname "$0")/..")
trainer=$(realpath "$1")
output=${2:-"$repo/src/shell/first_frame.ld"}
valgrind=$(command -v valgrind) || { echo "first-frame-order: valgrind is needed" >&2; exit 1; }

source "$repo/tests/e2e/lib.sh"
E2E_TIMEOUT=120
e2e_init "$valgrind"
cp "$repo"/examples/* "$E2E_WORK"/
profile="$E2E_DIR/callgrind.out"
e2e_start -- --tool=callgrind --demangle=no --callgrind-out-file="$profile" "$trainer"
e2e_wait_for "Press <Enter> to begin."
# What ran up to the title (dumped now), then what ran after.
callgrind_control --dump "$E2E_PID" >/dev/null 2>&1
e2e_wait_file "$profile.1"
e2e_keys Escape
status=$(e2e_wait_ended)
[ "$status" = 0 ] || e2e_fail "the trainer ended with status $status"

# Every function of the trainer's own that ran in a part of the run, by its
# symbol. A constructor or destructor is called by one name (C1, D1) and
# compiled into the section of another (C2, D2), so both are named.
nm --defined-only "$trainer" | awk '$2 ~ /^[tTwW]$/ {print $3}' | sort -u >"$E2E_DIR/own"
functions_run() {
  callgrind_annotate --inclusive=no --threshold=100 "$1" | grep -oE ':_Z[A-Za-z0-9_.$]+ \[' |
    sed -E 's/^:(.*) \[$/\1/' | sort -u | comm -12 - "$E2E_DIR/own" |
    sed -E 'p; s/([CD])[01]E/\12E/' | sort -u
}
# callgrind names the part it dumped on request NAME.1, the rest NAME.
functions_run "$profile.1" >"$E2E_DIR/title"
functions_run "$profile" | comm -23 - "$E2E_DIR/title" >"$E2E_DIR/after"
title=$(wc -l <"$E2E_DIR/title")
after=$(wc -l <"$E2E_DIR/after")
[ "$title" -gt 0 ] || e2e_fail "callgrind named no function of $trainer"

{
  echo "/* The trainer's code for its first frame, laid out together (written by"
  echo "   scripts/first-frame-order.sh): the $title functions that run up to the"
  echo "   title, then the $after more that run as it ends after Esc. Linked with"
  echo "   -T, it adds to the default script. */"
  echo "SECTIONS"
  echo "{"
  echo "  .text.first :"
  echo "  {"
  echo "    *(.text.startup .text.startup.*)"
  sed 's/.*/    *(.text.&)/' "$E2E_DIR/title" "$E2E_DIR/after"
  echo "  }"
  echo "}"
  echo "INSERT BEFORE .text;"
} >"$output"
echo "first-frame-order: $title + $after functions in $output"
