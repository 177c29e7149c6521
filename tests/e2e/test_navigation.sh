#!/usr/bin/env bash
# Title, language question, main menu and file-management menu, each the
# whole screen it should be; back to the main menu, and 1 there shows the
# answer-checking question with nothing of the menu left on it. Esc there
# ends the program with status 0 and the terminal as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start

e2e_wait_whole_screen title
e2e_assert_eq "$(e2e_pane '#{alternate_on}')" 1 "alternate screen while running"
e2e_assert_eq "$(e2e_pane '#{cursor_flag}')" 0 "cursor hidden at the title"

e2e_keys Enter
e2e_wait_whole_screen language
e2e_keys 2
e2e_wait_whole_screen main_menu
e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys Escape
e2e_wait_whole_screen main_menu
e2e_keys 1
e2e_wait_whole_screen answer_checking

e2e_keys Escape
e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status"
e2e_assert_terminal_restored
echo PASS
