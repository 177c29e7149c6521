#!/usr/bin/env bash
# A signal while a new list is being typed: every pair confirmed so far is in
# the file, whole, and nothing of the pair being typed; the program dies by
# that signal with the terminal as it found it, and leaves no other file.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

type_pair() {
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "word or expression:"
  e2e_type "$2"
  e2e_keys Enter
  e2e_wait_for "O.K. to save?"
  e2e_keys Enter
  e2e_wait_for "<Esc> = save file and go to main menu"
}

for sig in INT TERM HUP; do
  name="SIG$sig"
  e2e_start
  e2e_to_main_menu  # German
  e2e_keys 2
  e2e_wait_whole_screen file_menu
  e2e_keys 1
  e2e_wait_whole_screen new_name_question
  e2e_type "$name"
  e2e_keys Enter
  e2e_wait_for "The new file will be called"
  e2e_keys Enter
  e2e_wait_for "You are creating"
  type_pair "dog" "Hund"
  type_pair "cat" "Katze"
  # Half of a third pair, not confirmed.
  e2e_type "mouse"
  e2e_keys Enter
  e2e_wait_for "<F1>=ä"
  e2e_type "Ma"
  e2e_wait_at 14 40 "Ma"
  kill -s "$sig" "$E2E_PID"
  e2e_assert_eq "$(e2e_wait_ended)" $((128 + $(kill -l "$sig"))) "exit status after SIG$sig"
  e2e_assert_terminal_restored
  e2e_assert_eq "$(cat "$E2E_WORK/$name.grm")" "dog,Hund,cat,Katze," "the list after SIG$sig"
  e2e_assert_eq "$(ls -A "$E2E_WORK")" "$name.grm" "files left after SIG$sig"
  rm -f "$E2E_WORK/$name.grm"
  e2e_stop
done
echo PASS
