#!/usr/bin/env bash
# make tidy: run-clang-tidy with the arguments given, showing only what it
# finds. It names every file it starts, and clang adds "N warnings
# generated." for each (the warnings of system headers, which are no
# findings), so a finding was buried among hundreds of lines; both go, and
# its exit status stays. Colours go too: run-clang-tidy 14 asks for them even
# when the output is a log, where they stand as codes.
#
#   scripts/tidy.sh RUN-CLANG-TIDY-ARGUMENTS...
set -uo pipefail
run-clang-tidy "$@" 2>&1 |
  sed -u -E $'s/\e\\[[0-9;]*m//g' |
  grep --line-buffered -Ev '^(clang-tidy(-[0-9]+)? .* -p=[^ ]+ .*|[0-9]+ warnings? generated\.)$'
exit "${PIPESTATUS[0]}"
