#!/usr/bin/env bash
# A list named with a blank and a comma, typed on the real terminal: made,
# listed by F1 and opened again under the name in capitals.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start
e2e_to_main_menu  # German

e2e_keys 2
e2e_wait_for "<1> make a new word list?"
e2e_keys 1
e2e_wait_for "What do you want this file to be called?"
e2e_type "my, list"
e2e_wait_at 10 55 "my, list"
e2e_keys Enter
e2e_wait_for "The new file will be called   my, list.grm"
e2e_keys Enter
e2e_wait_for "You are creating   my, list.grm"
e2e_type "dog"
e2e_keys Enter
e2e_wait_for "Type German word or expression:"
e2e_type "Hund"
e2e_keys Enter
e2e_wait_for "O.K. to save?"
e2e_keys Enter
e2e_wait_for "<Esc> = save file and go to main menu"
e2e_keys Escape
e2e_wait_for "<5> look at a word list?"
e2e_assert_eq "$(cat "$E2E_WORK/my, list.grm")" "dog,Hund," "the new list"

e2e_keys 5
e2e_wait_for "Which file do you want to look at?"
e2e_keys F1
e2e_wait_for "German vocabulary files in this directory are:"
e2e_assert_at 4 1 "my, list.grm      "
e2e_keys Escape
e2e_wait_for "Which file do you want to look at?"
e2e_type "MY, LIST"
e2e_keys Enter
e2e_wait_for "You are looking at MY, LIST.grm"
e2e_assert_at 4 6 "dog"
e2e_assert_at 4 40 "Hund"
e2e_keys Enter
e2e_wait_for "<5> look at a word list?"

e2e_quit_from_file_menu
e2e_assert_eq "$(ls "$E2E_WORK")" "my, list.grm" "files made"
echo PASS
