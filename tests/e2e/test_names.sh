#!/usr/bin/env bash
# A list named with a blank and a comma, typed on the real terminal: made,
# listed by F1 and opened again under the name in capitals; every screen of
# the way compared whole.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start
e2e_to_main_menu  # German

e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys 1
e2e_wait_whole_screen new_name_question
e2e_type "my, list"
e2e_wait_whole_screen name_typed
e2e_keys Enter
e2e_wait_whole_screen name_confirm
e2e_keys Enter
e2e_wait_whole_screen name_entry
e2e_type "dog"
e2e_keys Enter
e2e_wait_whole_screen name_entry_foreign
e2e_type "Hund"
e2e_keys Enter
e2e_wait_whole_screen name_entry_confirm
e2e_keys Enter
e2e_wait_whole_screen name_entry
e2e_keys Escape
e2e_wait_whole_screen file_menu
e2e_assert_eq "$(cat "$E2E_WORK/my, list.grm")" "dog,Hund," "the new list"

e2e_keys 5
e2e_wait_whole_screen look_at_question
e2e_keys F1
e2e_wait_whole_screen name_listing
e2e_keys Escape
e2e_wait_whole_screen look_at_question
e2e_type "MY, LIST"
e2e_keys Enter
e2e_wait_whole_screen name_look_at
e2e_keys Enter
e2e_wait_whole_screen file_menu

e2e_quit_from_file_menu
e2e_assert_eq "$(ls "$E2E_WORK")" "my, list.grm" "files made"
echo PASS
