#!/usr/bin/env bash
# Ctrl-Z hands the terminal back to the shell as it was; "fg" brings the
# program back with its screen drawn again, and it goes on as before.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_shell
cd "$E2E_WORK"
# The program alone is the shell's job, as when a user starts it: a job that
# also held a parent process could be reported stopped before the program has
# left the alternate screen, which would then hide the report.
e2e_shell_run "cd '$E2E_WORK'; stty -g >b; mv b before"
e2e_wait_file "$E2E_WORK/before"
e2e_shell_run "'$E2E_BIN'"
e2e_to_main_menu
screen=$(e2e_screen)  # the main menu, whole

e2e_keys C-z
e2e_wait_for "Stopped"
e2e_assert_eq "$(e2e_pane '#{alternate_on}')" 0 "alternate screen while stopped"
e2e_assert_eq "$(e2e_pane '#{cursor_flag}')" 1 "cursor while stopped"
e2e_shell_run "stty -g >s; mv s stopped"
e2e_wait_file "$E2E_WORK/stopped"
e2e_assert_eq "$(cat stopped)" "$(cat before)" "stty settings while stopped"

e2e_shell_run "fg"
e2e_wait_screen "$screen" "screen after fg"
e2e_assert_eq "$(e2e_pane '#{alternate_on}')" 1 "alternate screen after fg"
e2e_assert_eq "$(e2e_pane '#{cursor_flag}')" 0 "cursor after fg"

e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys Escape Escape
e2e_wait_whole_screen language
e2e_keys Escape
e2e_wait_pane '#{pane_current_command}' bash  # the shell reads the next line, not the program
e2e_shell_run "echo \$? >s; mv s status; stty -g >a; mv a after"
e2e_wait_file "$E2E_WORK/after"
e2e_assert_eq "$(cat status)" 0 "exit status"
e2e_assert_eq "$(cat after)" "$(cat before)" "stty settings after the end"
echo PASS
