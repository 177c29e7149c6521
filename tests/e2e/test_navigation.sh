#!/usr/bin/env bash
# Title, language question, main menu and file-management menu, then Esc all
# the way out: the program ends with status 0 and the terminal as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start

e2e_wait_for "Press <Enter> to begin."
e2e_assert_at 7 23 "Vocamira 2.0"
e2e_assert_at 5 12 "╔════"
e2e_assert_at 5 65 "╗"
e2e_assert_at 17 12 "╠"
e2e_assert_at 17 65 "╣"
e2e_assert_at 19 12 "╚"
e2e_assert_eq "$(e2e_pane '#{alternate_on}')" 1 "alternate screen while running"
e2e_assert_eq "$(e2e_pane '#{cursor_flag}')" 0 "cursor hidden at the title"

e2e_keys Enter
e2e_wait_for "Pick a language:"
e2e_assert_at 8 25 "Pick a language:"
e2e_assert_at 10 37 "<1> French"

e2e_keys 2
e2e_wait_for "<1> test yourself?"
e2e_assert_at 9 30 "<1> test yourself?"
e2e_assert_at 11 30 "<2> do file management?"

e2e_keys 2
e2e_wait_for "<1> make a new word list?"
e2e_assert_at 17 30 "<5> look at a word list?"

e2e_quit_from_file_menu
e2e_assert_terminal_restored
echo PASS
