#!/usr/bin/env bash
# The command line: --help and --version, wrong arguments, "--", the cases
# where there is no terminal to work on, and a trainer whose commands are
# not beside it.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
out="$E2E_DIR/out" err="$E2E_DIR/err"

run() {
  set +e
  "$E2E_BIN" "$@" >"$out" 2>"$err" </dev/null
  status=$?
  set -e
}

version="Vocamira 2.0
Copyright (C) 2026 The Vocamira developers
License MIT: the MIT licence <https://opensource.org/licenses/MIT>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law."
# GNU conventions: unambiguous abbreviations, and the first of --help and
# --version wins.
for args in "--version" "--vers" "--version --help"; do
  eval "run $args"
  e2e_assert_eq "$status" 0 "status for $args"
  e2e_assert_eq "$(cat "$out")" "$version" "output for $args"
  e2e_assert_eq "$(cat "$err")" "" "error output for $args"
done

for args in "--help" "--he" "--help file.frn" "-h"; do
  eval "run $args"
  e2e_assert_eq "$status" 0 "status for $args"
  e2e_assert_eq "$(head -n 1 "$out")" "Usage: vocamira [--help | --version]" "usage line for $args"
  for word in --version VOCAMIRA_PRINTER NO_COLOR LPDEST TERM PRINTER.DTA; do
    grep -qF -- "$word" "$out" || e2e_fail "--help does not mention $word"
  done
  e2e_assert_eq "$(cat "$err")" "" "error output for $args"
done

# Help or version that cannot be written is a failure with a message.
for option in --help --version; do
  set +e
  "$E2E_BIN" "$option" >/dev/full 2>"$err"
  status=$?
  set -e
  e2e_assert_eq "$status" 1 "status of $option to /dev/full"
  e2e_assert_eq "$(cat "$err")" "vocamira: write error: No space left on device" "message of $option to /dev/full"
done

# A bad argument: the message, the usage lines the help begins with, and
# where to get help, in the form every command's usage errors take too
# (test_interchange.sh).
run --help
usage=$(grep -E '^(Usage|  or): ' "$out")
while IFS='|' read -r args message; do
  eval "run $args"
  e2e_assert_eq "$status" 2 "status for arguments $args"
  e2e_assert_eq "$(cat "$out")" "" "output for arguments $args"
  e2e_assert_eq "$(cat "$err")" "vocamira: $message
$usage
Try 'vocamira --help' for more information." "usage error for arguments $args"
done <<'EOF'
-x|unknown option '-x'
--colour|unknown option '--colour'
--help=all|option '--help' takes no argument
file.frn|unknown command 'file.frn'
-- --help|unknown command '--help'
''|unknown command ''
EOF

# No terminal at all: standard input here is /dev/null. A lone "--" asks for
# the trainer as no argument does.
for args in "" "--"; do
  run $args
  e2e_assert_eq "$status" 1 "status without a terminal, arguments '$args'"
  grep -q 'must be a terminal' "$err" || e2e_fail "no clear message without a terminal: $(cat "$err")"
done

# In a terminal, "--" starts the trainer.
e2e_start -- --
e2e_wait_whole_screen title
e2e_keys Escape
e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status after --"
e2e_stop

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
# A copy of the trainer alone: every command line needs the commands'
# executable, which is not where the copy looks for it.
mkdir -p "$E2E_DIR/alone/bin"
cp "$E2E_BIN" "$E2E_DIR/alone/bin/vocamira"
E2E_BIN="$E2E_DIR/alone/bin/vocamira"
run --version
e2e_assert_eq "$status" 1 "status of --version without the commands"
e2e_assert_eq "$(cat "$out")" "" "output of --version without the commands"
e2e_assert_eq "$(cat "$err")" \
  "vocamira: the commands cannot be started ($E2E_DIR/alone/bin/../libexec/vocamira/vocamira-commands: No such file or directory)" \
  "the message without the commands"
echo PASS
