#!/usr/bin/env bash
# Making word lists through the real terminal: a German list with ä typed on
# F1, a French one with ù on Alt-F1 and é typed as UTF-8 and on F5. Each
# confirmed pair is in the file, byte for byte in code page 437, while the
# entry screen for the next pair is already shown.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# The bytes of a file as one string of hex digits.
hex_of() { od -An -v -tx1 "$1" | tr -d ' \n'; }

# From the main menu (French): file management, the new list MOTS.
new_french_list() {
  e2e_keys 2
  e2e_wait_whole_screen file_menu
  e2e_keys 1
  e2e_wait_whole_screen new_name_question_french
  e2e_type MOTS
  e2e_keys Enter
  e2e_wait_whole_screen new_name_confirm_french
  e2e_keys Enter
  e2e_wait_whole_screen entry_english_french
}

# Confirms the pair on the screen (the confirmation screen NAME) and waits
# for the next entry screen.
confirm() {
  e2e_wait_whole_screen "$1"
  e2e_keys Enter
  e2e_wait_whole_screen entry_english_french
}

# The German list, every screen compared whole; in colour, and in
# monochrome (NO_COLOR, and a terminal without colours), whose writer takes
# other ways over the same screens.
german_list() {
  e2e_to_main_menu  # German
  e2e_keys 2
  e2e_wait_whole_screen file_menu
  e2e_keys 1
  e2e_wait_whole_screen new_name_question
  e2e_type TIERE
  e2e_keys Enter
  e2e_wait_whole_screen new_name_confirm
  e2e_keys Enter
  e2e_wait_whole_screen entry_english
  e2e_type "cheese"
  e2e_keys Enter
  e2e_wait_whole_screen entry_foreign_empty
  e2e_type "K"
  e2e_keys F1
  e2e_type "se"
  e2e_wait_whole_screen entry_foreign
  e2e_keys Enter
  e2e_wait_whole_screen entry_confirm
  e2e_keys Enter
  e2e_wait_whole_screen entry_next
  e2e_assert_eq "$(hex_of "$E2E_WORK/TIERE.grm")" "$(printf 'cheese,K\x84se,' | od -An -v -tx1 | tr -d ' \n')" \
    "German list after one pair $1"
  e2e_keys Escape
  e2e_wait_whole_screen file_menu
}

e2e_start --env NO_COLOR=1
german_list "with NO_COLOR"
e2e_quit_from_file_menu "with NO_COLOR"
e2e_stop
rm "$E2E_WORK/TIERE.grm"
e2e_start --term vt100
german_list "without colours"
e2e_quit_from_file_menu "without colours"
e2e_stop
rm "$E2E_WORK/TIERE.grm"

e2e_start
german_list "in colour"

# Back to the language question for French.
e2e_keys Escape
e2e_wait_whole_screen main_menu
e2e_keys Escape
e2e_wait_whole_screen language
e2e_keys 1
e2e_wait_whole_screen main_menu
new_french_list
e2e_type "where"
e2e_keys Enter
e2e_wait_whole_screen entry_french_where_empty
e2e_type "o"
e2e_keys M-F1
e2e_wait_whole_screen entry_french_where
e2e_keys Enter
confirm entry_french_where_confirm
e2e_type "café"
e2e_keys Enter
e2e_wait_whole_screen entry_french_cafe_empty
e2e_type "caf"
e2e_keys F5
e2e_wait_whole_screen entry_french_cafe
e2e_keys Enter
confirm entry_french_cafe_confirm
e2e_assert_eq "$(hex_of "$E2E_WORK/MOTS.frn")" \
  "$(printf 'where,o\x97,caf\x82,caf\x82,' | od -An -v -tx1 | tr -d ' \n')" "French list"
e2e_keys Escape
e2e_wait_whole_screen file_menu
e2e_quit_from_file_menu
e2e_assert_eq "$(ls "$E2E_WORK" | sort | tr '\n' ' ')" "MOTS.frn TIERE.grm " "files made"
echo PASS
