#!/usr/bin/env bash
# Every test's full ctest name ("unit.Suite.Case", "scenario.Suite.Case/N",
# "e2e.test_x", "tree.x") is at most 55 characters, and the GoogleTest ones
# name their suite and case in CamelCase, as the code names its types
# (clang-tidy does not see the names inside TEST()). ctest pads each line of
# `make test` with dots to the longest name and puts 44 columns around it
# ("657/657 Test #650: ", at least " ... ", "   Passed   16.87 sec"), one more
# for "***Skipped", so 55 keeps the line of every test that passes, fails or
# is skipped within a 100-column terminal. Only a name's length is checked,
# never how many tests there are.
#
#   scripts/check-test-names.sh BUILD_DIR [CTEST]
#     lists the tests with `ctest -N` (nothing runs) and names each one that
#     is longer, with its length, or otherwise named; fails if there is one.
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
status=0
if [ -n "$long" ]; then
  echo "test names longer than $limit characters (a ctest line must fit 100 columns):" >&2
  echo "$long" >&2
  status=1
fi
# TIER.[Prefix/]Suite.Case[/Parameter] for the GoogleTest tiers (ctest
# adds " (Disabled)" to a test it does not run).
camel='[A-Z][A-Za-z0-9]*'
odd=$(grep -Ev '^(e2e|tree|screenshots)\.' <<<"$names" | sed 's/ (Disabled)$//' |
  grep -Ev "^[a-z_]+\.($camel/)?$camel\.$camel(/[A-Za-z0-9_]+)?\$" || true)
if [ -n "$odd" ]; then
  echo "test suites and cases not named in CamelCase:" >&2
  echo "$odd" >&2
  status=1
fi
exit "$status"
