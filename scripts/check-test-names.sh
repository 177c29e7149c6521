#!/usr/bin/env bash
# Every test's full ctest name ("unit.Suite.Case", "scenario.Suite.Case/N",
# "e2e.test_x", "tree.x") is at most 55 characters. ctest pads each line of
# `make test` with dots to the longest name and puts 44 columns around it
# ("657/657 Test #650: ", at least " ... ", "   Passed   16.87 sec"), one more
# for "***Skipped", so 55 keeps the line of every test that passes, fails or
# is skipped within a 100-column terminal. Only a name's length is checked,
# never how many tests there are.
#
#   scripts/check-test-names.sh BUILD_DIR [CTEST]
#     lists the tests with `ctest -N` (nothing runs) and names each one that
#     is longer, with its length; fails if there is one.
set -euo pipefail
build=${1:?usage: check-test-names.sh BUILD_DIR [CTEST]}
ctest=${2:-ctest}
limit=55

listing=$("$ctest" --test-dir "$build" -N)
names=$(sed -n 's/^ *Test *#[0-9]*: //p' <<<"$listing")
if [ -z "$names" ]; then
  echo "no tests listed in $build" >&2
  exit 1
fi
long=$(LC_ALL=C.UTF-8 awk -v limit="$limit" 'length($0) > limit { print length($0) ": " $0 }' \
  <<<"$names")
if [ -n "$long" ]; then
  echo "test names longer than $limit characters (a ctest line must fit 100 columns):" >&2
  echo "$long" >&2
  exit 1
fi
