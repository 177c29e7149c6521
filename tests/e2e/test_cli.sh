#!/usr/bin/env bash
# The command line: --help and --version, wrong arguments, and the cases
# where there is no terminal to work on.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
out="$E2E_DIR/out" err="$E2E_DIR/err"

run() {
  set +e
  "$E2E_BIN" "$@" >"$out" 2>"$err" </dev/null
  status=$?
  set -e
}

run --version
e2e_assert_eq "$status" 0 "--version status"
e2e_assert_eq "$(cat "$out")" "Vocamira 2.0" "--version output"
e2e_assert_eq "$(cat "$err")" "" "--version error output"

run --help
e2e_assert_eq "$status" 0 "--help status"
grep -q '^Usage: vocamira \[--help | --version\]$' "$out" || e2e_fail "--help shows no usage line"
grep -q -- '--version' "$out" || e2e_fail "--help does not mention --version"
e2e_assert_eq "$(cat "$err")" "" "--help error output"

for args in "-x" "--colour" "file.frn" "--help extra" "--version --help" ""; do
  [ -n "$args" ] || args="''"  # an empty argument is an argument too
  eval "run $args"
  e2e_assert_eq "$status" 2 "status for arguments $args"
  e2e_assert_eq "$(cat "$out")" "" "output for arguments $args"
  grep -q '^Usage: vocamira' "$err" || e2e_fail "no usage on stderr for arguments $args"
done

# No terminal at all: standard input here is /dev/null.
run
e2e_assert_eq "$status" 1 "status without a terminal"
grep -q 'must be a terminal' "$err" || e2e_fail "no clear message without a terminal: $(cat "$err")"

# In a terminal, but with output to a file; with no TERM; with a TERM no one
# knows; with one that cannot show screens. Each time a message and status 1,
# and the terminal as it was.
check_refused() {
  local what=$1 message=$2
  e2e_assert_eq "$(e2e_wait_ended)" 1 "status $what"
  grep -q "$message" "$E2E_DIR/stderr" || e2e_fail "message $what: $(cat "$E2E_DIR/stderr")"
  e2e_assert_terminal_restored
  e2e_stop
}
e2e_start --stdout "$E2E_DIR/stdout" --stderr "$E2E_DIR/stderr"
check_refused "with output to a file" 'must be a terminal'
e2e_assert_eq "$(cat "$E2E_DIR/stdout")" "" "what was written to the file"

e2e_start --term "" --stderr "$E2E_DIR/stderr"
check_refused "without TERM" 'TERM is not set'

e2e_start --term no-such-terminal --stderr "$E2E_DIR/stderr"
check_refused "with an unknown TERM" 'no-such-terminal'

# A terminal that cannot move its cursor could show nothing of the screens.
e2e_start --term dumb --stderr "$E2E_DIR/stderr"
check_refused "with TERM=dumb" 'type "dumb" cannot place text'
echo PASS
