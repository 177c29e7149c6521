#!/usr/bin/env bash
# Signals end the program cleanly: the terminal restored, then death by the
# same signal, so the exit status says which (128 + its number). Ctrl-C at
# the keyboard is SIGINT. A crash restores the terminal before dying. A
# terminal that goes away ends the program even when SIGHUP cannot reach it.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

for sig in TERM INT HUP QUIT SEGV ABRT; do
  e2e_start
  e2e_to_main_menu
  kill -s "$sig" "$E2E_PID"
  e2e_assert_eq "$(e2e_wait_ended)" $((128 + $(kill -l "$sig"))) "exit status after SIG$sig"
  e2e_assert_terminal_restored
  e2e_stop
done

e2e_start
e2e_to_main_menu
e2e_keys C-c
e2e_assert_eq "$(e2e_wait_ended)" 130 "exit status after Ctrl-C"
e2e_assert_terminal_restored
e2e_stop

# The window closed under the program: with SIGHUP blocked it learns of it
# only from the terminal, and must end rather than wait or spin for ever.
e2e_start --block-hup
e2e_to_main_menu
e2e_tmux kill-session -t main
e2e_stop
echo PASS
